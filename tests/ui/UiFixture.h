#pragma once
// A headless engine with a screen, a canvas, and helpers to touch it the way a player would.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WidgetFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holdout::test {

// The services the widgets use, in the order registerPlatformServices (platform/services) makes
// them; this area's tests build without that folder.
inline Input& registerUiServices(Engine& engine) {
    Input& input = engine.registerService<Input>();
    engine.registerService<ScreenOverlay>();
    engine.registerService<FontLibrary>();
    engine.registerService<UiSystem>();
    engine.registerService<PointerRouter>();
    return input;
}

// Writes every pointer hook it receives as "<name>.<hook>#<pointer id>" into a shared list.
struct PointerRecorder : ComponentOf<PointerRecorder> {
    std::vector<std::string>* log = nullptr;
    std::vector<PointerEvent>* events = nullptr;
    void onPointerPressed(const PointerEvent& e) override { record("down", e); }
    void onPointerDragged(const PointerEvent& e) override { record("drag", e); }
    void onPointerReleased(const PointerEvent& e) override { record("up", e); }

private:
    void record(const char* hook, const PointerEvent& e) {
        if (log) log->push_back(object().name() + "." + hook + "#" + std::to_string(e.pointerId));
        if (events) events->push_back(e);
    }
};

// Answers named operations and keeps what it was called with.
struct MessageSink : ComponentOf<MessageSink> {
    struct Call {
        std::string name;
        MessageArg arg;
    };
    std::vector<Call> calls;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override {
        if (name != "pressed" && name != "changed") return false;
        calls.push_back({std::string(name), arg});
        return true;
    }
    void declareOperations(OperationList& ops) const override {
        ops.add("pressed", ArgKind::Any);
        ops.add("changed", ArgKind::Any);
    }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        input.setScreenSize({1920.f, 1080.f});
        canvasObject = &createCanvas(engine, "Canvas", {1920.f, 1080.f}, 1.f);
        canvas = canvasObject->getComponent<Canvas>();
    }

    void frame() { engine.frame(1.f / 60.f); }
    void touchDown(int id, vec2 p) { input.touchDown(id, p); frame(); }
    void touchMove(int id, vec2 p) { input.touchMove(id, p); frame(); }
    void touchUp(int id, vec2 p) { input.touchUp(id, p); frame(); }
    void tap(vec2 p, int id = 0) {
        touchDown(id, p);
        touchUp(id, p);
    }

    // A recorder on a plain image.
    SceneObject& target(SceneObject& parent, std::string name, const RectLayout& layout) {
        Image& image = createImage(parent, std::move(name), layout);
        image.object().addComponent<PointerRecorder>().log = &log;
        return image.object();
    }

    const std::vector<Quad2D>& quads() { return engine.service<ScreenOverlay>().draw().quads(); }

    Engine engine;
    Input& input = registerUiServices(engine);
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

} // namespace holdout::test
