#pragma once
// Builds one level: reads the stored level number, draws the level's four colours and its mask
// shapes, shows them on the buttons, gives the bucket its starting colour, and half a second after
// the start generates the reference recipe, painting it on the reference shape.

#include "base/Math.h"
#include "core/IntList.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

class Controller;
namespace engine {
class Text;
}

class LevelGenerator : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<LevelGenerator>& c);

    std::vector<std::shared_ptr<engine::Sprite>> maskList;
    std::vector<std::shared_ptr<engine::Sprite>> fram_maskList;
    std::vector<std::shared_ptr<engine::Sprite>> UI_FrameMasklist;
    std::vector<engine::Color> ballLayersColorList;
    std::vector<engine::Ref<engine::GameObject>> SelectColorBtnArry;
    std::vector<engine::Ref<engine::GameObject>> SelectFramMaskBtnArry;
    engine::Ref<engine::Text> levelNumberShowText;
    engine::Ref<engine::GameObject> BucketObj;
    engine::Ref<Controller> controllerScript;
    int levelNumber = 0;
    std::vector<int> NumberOfColorIDlist;
    std::vector<int> NumberOFMaskIdlist;
    std::vector<std::string> RefImage_ColorIDlist;
    std::vector<std::string> RefImage_maskIdlist;
    IntList Ref_ColorList = std::make_shared<std::vector<int>>();
    IntList Ref_MaskList_One = std::make_shared<std::vector<int>>();
    IntList Ref_MaskList_Two = std::make_shared<std::vector<int>>();
    IntList Ref_MaskList_Three = std::make_shared<std::vector<int>>();
    engine::Ref<Controller> controller;
    std::vector<int> RnumberSavelist;

    void Awake() override; // set-up, when the component is created
    void Start() override;

    void Init_ColorAndFrameMask_AtUi();
    int GetNumberOfUseMaskShapes_LevelWise();
    int GetNumberOfUseColor_LevelWise();
    int GetRandomNumberOfMasklimit();
    int GetRandomNumber_WithoutDuplicate(int range);
    void ShowColor_AtUiBtn_AndSetColorId(int numberOfColorUseIndex, int colorId);
    void ShowBucketColor(int colorId, bool IsfromUiBtn);
    void ShowMaskShapes_FramAndID_ToUiMaskBtn(int numberOfMaskIndex, int MaskFramId);
    void GenerateLevel();
    void NumberOFTwoColorCombinationSet();
    void NumberOF_ThreeColor_CombinationSet();

private:
    void maskedLayerStep();
    void appendRecipeLayer(int colorId, int maskOne, int maskTwo, int maskThree);
    int pickIndex(std::size_t count);
    engine::Color paletteColor(int colorId) const;
    std::shared_ptr<engine::Sprite> stencilOf(int maskId) const;
    int usableMaskIds();
    // Has the pictures of the level's masks (stencil, icon, frame mask) decoded ahead of the cuts,
    // on the engine's preparer thread; the other masks' pictures are never decoded.
    void prepareLevelMasks() const;
};
