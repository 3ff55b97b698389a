#pragma once
// The automation driver: `halden --drive [--window] [--fixed-step]` reads one command per line
// on standard input and answers one JSON line per command on standard output, so that scripts
// can drive and check the real screens (see the README for the commands).
//
// Every answer has "ok"; a failure has "error" with a reason, and the driver goes on: a bad
// path, a hidden object or a malformed command never stops it. Paths are object names joined by
// "/" from a root object of the active scene (or of the objects kept across scenes); a path with
// spaces may be written as is where it is the last argument, or in double quotes.
//
// Sections: commands · paths and points · the answers · running the app.
//
// Frames: every command that acts (tap, drag, type, key) runs the frames it needs (a press and
// its release are two frames); `wait` and `frames` run more. The driver runs frames through the
// FrameStep it is given: the app's (offscreen or with the window, frames of real length or of
// 1/60 s with --fixed-step) or a test's.

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/InputSimulator.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace halden {

class Driver {
public:
    // Runs one frame and returns how long it lasted, in seconds.
    using FrameStep = std::function<float()>;

    explicit Driver(FrameStep step);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Executes one command line and returns its answer (one line of JSON, no newline). Blank
    // lines and lines starting with "#" are no commands: the answer is empty.
    std::string Execute(const std::string& line);
    // Answers every command of `in` on `out` until "quit" or the end of the input.
    void Run(std::istream& in, std::ostream& out);
    bool QuitRequested() const { return quit_; }

    // `halden --drive`: the app's scenes, offscreen or in the window.
    static int RunDriveMode(const AppOptions& options);

    // The object at `path` ("Canvas/Panel/Ok"), or nullptr with the reason in `error`.
    static engine::Object* Resolve(const std::string& path, std::string* error);
    // The centre of an object on the screen (pixels, origin bottom-left): its rectangle's centre for
    // interface objects, its position through the main camera for world objects.
    static bool ScreenPointOf(const engine::Object* object, engine::Vector2* point, std::string* error);

private:
    std::string Tree();
    std::string Tap(const std::string& args);
    std::string TapAt(const std::string& args);
    std::string Drag(const std::string& args);
    std::string Type(const std::string& args);
    std::string Key(const std::string& args);
    std::string Wait(const std::string& args);
    std::string Frames(const std::string& args);
    std::string Screenshot(const std::string& args);
    std::string LogLines();
    std::string SceneInfo();

    void Frame();
    void PressAndRelease(engine::Vector2 at);
    // A point ("X Y") or a path (quoted or not); false with the reason in `error`.
    bool ParseTarget(const std::string& text, engine::Vector2* point, std::string* error);

    FrameStep step_;
    engine::InputSimulator input_;
    std::unique_ptr<engine::LogCapture> log_;
    bool quit_ = false;
};

} // namespace halden
