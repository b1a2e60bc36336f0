#pragma once
// The painting side of the puzzle: the colour and masks of the next dip, the frame masks shown
// over the player's shape, the layers of both shapes and their mask pass, and the match check
// of every dip against the reference recipe.

#include "base/Math.h"
#include "base/Texture.h"
#include "core/IntList.h"
#include "core/LayerPictures.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>
#include <vector>

class LevelGenerator;
namespace engine {
class SpriteRenderer;
}

class Controller : public engine::Component {
public:
    static void Describe(engine::ClassBuilder<Controller>& c);

    std::shared_ptr<engine::Texture> dummyTexture;
    std::shared_ptr<engine::Sprite> originalSprite;
    std::shared_ptr<engine::Texture> originalSpriteTexture;
    std::shared_ptr<engine::Texture> originalTextureDummy;
    std::shared_ptr<engine::Texture> maskedSprite;
    engine::Color colorPixel;
    engine::Ref<engine::GameObject> MainBallHolder_Parent;
    engine::Ref<engine::GameObject> RefBallHolder;
    engine::Ref<engine::GameObject> MainBallHolder;
    engine::Ref<engine::GameObject> RefMainballObj;
    engine::Ref<engine::GameObject> mainBallObj;
    engine::Ref<engine::GameObject> resetBttn;
    engine::Color currentSelectedColor;
    std::shared_ptr<engine::Sprite> currentSelectedMaskSprite;
    std::vector<engine::Ref<engine::GameObject>> FrameMaskPrefabslist;
    std::vector<engine::Ref<engine::GameObject>> colorObjectslist;
    std::vector<engine::Ref<engine::GameObject>> MaskeApplyObjlist;
    std::vector<engine::Ref<engine::GameObject>> FrameMaskApplyObjlist;
    int InitColorObj_layerindex = 1;
    int masksortingorderlayerindex = 10;
    std::vector<std::shared_ptr<engine::Sprite>> maskList;
    std::vector<engine::Color> colorList;
    IntList Dip_ColorList = std::make_shared<std::vector<int>>();
    IntList Dip_MaskList_One = std::make_shared<std::vector<int>>();
    IntList Dip_MaskList_Two = std::make_shared<std::vector<int>>();
    IntList Dip_MaskList_Three = std::make_shared<std::vector<int>>();
    IntList Ref_ColorList = std::make_shared<std::vector<int>>();
    IntList Ref_MaskList_One = std::make_shared<std::vector<int>>();
    IntList Ref_MaskList_Two = std::make_shared<std::vector<int>>();
    IntList Ref_MaskList_Three = std::make_shared<std::vector<int>>();
    int i = 0;
    engine::Ref<LevelGenerator> levelGenerator;
    int RunTimeSelectedColorIndex = 0;
    int RunTimeSelect_maskeindexID = 0;
    std::vector<engine::Ref<engine::GameObject>> colorObjectslist_GL;
    std::vector<engine::Ref<engine::GameObject>> MaskeApplyObjlist_GL;
    engine::Color currentSelectedColor_GL;
    std::shared_ptr<engine::Sprite> currentSelectedMaskSprite_GL;
    engine::Ref<engine::GameObject> mainScoreObj;

    // How many checks of this level judged their layer right and wrong; the cues that show the
    // player each verdict follow these counts and change nothing of the check.
    int rightChecks = 0;
    // The player's shape matches the whole recipe: no mask is shown over it or chosen any more.
    bool shapeFinished = false;
    int wrongChecks = 0;

    // Colour-blind mode: every layer of both shapes is drawn with its colour's pattern
    // (LayerPattern), set before the level is painted. Only looks: no record or check changes.
    bool patternedLayers = false;

    void Awake() override; // set-up, when the component is created
    void Start() override;

    // Selection and layers.
    void AssingingFramePrebas_Id();
    void SelectColor();
    void SelectMaske();
    void SpawnSelectFrameMaskObj(int spawnMaskIndex);
    void RemoveAll_DiyFrameMaskPref();
    void SpawNewColorShapeObject(engine::Color tempColor, bool isClear);
    void SpawnMaskObj(engine::GameObject* PosObj, std::shared_ptr<engine::Sprite> sprt, int maskidApplied);
    void RemoveMaskeFromScreen();
    void SelectColor_GL(engine::Color refColor);
    void SelectMaske_GL(std::shared_ptr<engine::Sprite> maskSpr);
    void SpawNewObject_GL(engine::Color tempColor);
    void SpawnMaskObj_GL(engine::GameObject* PosObj, std::shared_ptr<engine::Sprite> sprt);
    void RemoveMaskeFromScreen_GL();
    void FetchLists_Refs(IntList Pr_Ref_ColorList, IntList Pr_Ref_MaskList_One, IntList Pr_Ref_MaskList_Two,
                         IntList Pr_Ref_MaskList_Three);

    // Mask pass.
    void ApplyMask(engine::GameObject* colorObj,
                   const std::vector<engine::Ref<engine::GameObject>>& maskImage);
    void ApplyMask_GL(engine::GameObject* colorObj,
                      const std::vector<engine::Ref<engine::GameObject>>& maskImage);

    // Match check and reset.
    void DipColorApply();
    void DipBallApply_MaskDataSaveFun(const std::vector<engine::Ref<engine::GameObject>>& Pr_maskImageLIST);
    void CompareIfMatched();
    void DebugDipLevelData();
    void ShowLevelComplete();
    void resetLevel();
    void RemoveColor_ChildObj();

private:
    // The drawing order of the player's topmost layer still standing, or, with none, of the
    // newest layer of either shape.
    int topmostPlayerLayerOrder() const;
    // The shared body of both mask passes; the layer's new texture, or null when it has none.
    std::shared_ptr<engine::Texture> cutLayer(engine::GameObject* colorObj,
                                              const std::vector<engine::Ref<engine::GameObject>>& maskImage);
    void setResetButtonPulse(bool on);
    // A new layer's picture: with its colour's pattern while patternedLayers is on.
    void dressLayer(engine::SpriteRenderer& layer);

    LayerPictures patternedPictures_;
    // The player's layers a reset takes away, as they stood when it was pressed.
    std::vector<engine::Ref<engine::GameObject>> layersToRemove;
};
