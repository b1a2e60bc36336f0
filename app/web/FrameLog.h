#pragma once
// The page's record of its frames' cost, for the browser benchmark (make web-bench): off until
// the page asks for it (tinct_frame_log), then one entry a game step: the main thread's time from
// the step's input to its picture handed to the renderer (what the native dip figure times), the
// renderer's drawing of it, and whether the level waited for a dip, was in play and showed its
// level-complete panel, so the benchmark finds the dips' frames as the native one does.
//
// It sits between the loop and the window's input and renderer, passing everything through.

#include "engine/ports/Input.h"
#include "engine/ports/Renderer.h"

#include <nlohmann/json.hpp>

#include <vector>

class GameLoop;

class FrameLog {
public:
    // Puts itself between the loop and the input and renderer it has now.
    FrameLog(GameLoop& loop, engine::Input& input, engine::Renderer& renderer);
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Starts recording at the first call; every call hands over the entries since the one before,
    // each [stepMs, drawMs, readyForDip, inLevel, levelCompleteShown]; drawMs is 0 for a step the
    // turn did not draw (it stepped again first).
    nlohmann::json take();

private:
    class TimedInput : public engine::Input {
    public:
        TimedInput(engine::Input& inner, FrameLog& log) : inner_(inner), log_(log) {}
        void beginFrame() override;
        bool backKeyDown() const override { return inner_.backKeyDown(); }
        const std::vector<engine::ScreenPoint>& taps() const override { return inner_.taps(); }

    private:
        engine::Input& inner_;
        FrameLog& log_;
    };
    class TimedRenderer : public engine::Renderer {
    public:
        TimedRenderer(engine::Renderer& inner, FrameLog& log) : inner_(inner), log_(log) {}
        void drawList(engine::DrawList frame) override;

    private:
        engine::Renderer& inner_;
        FrameLog& log_;
    };

    void endStep(double ended, double drawMs);

    TimedInput input_;
    TimedRenderer renderer_;
    bool recording_ = false;
    bool stepOpen_ = false;
    double began_ = 0;
    nlohmann::json entries_ = nlohmann::json::array();
};
