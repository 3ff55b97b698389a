/*
 * Runs the app under text commands: each line read is looked up by its first word, acts on the
 * scene through simulated input, and is answered with one line of JSON. Driver knows nothing of
 * windows or clocks; it advances the app through a step function that runs one frame and returns
 * its length in seconds. RunDriveMode builds the services, the optional window and the engine,
 * supplies that step and then loops over standard input. Commands that send input run frames
 * themselves, so their effect has been processed before the answer is written.
 */
#include "app/Driver.h"

#include "app/AppSetup.h"
#include "app/SceneList.h"
#include "app/Theme.h"
#include "engine/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <charconv>
#include <iostream>
#include <thread>

namespace halden {

using engine::Object;
using engine::Vector2;
using nlohmann::json;

namespace {

// Used for the fixed step, for the number of moves in a drag and as the frame length when there is
// no step function.
constexpr float kFrame = 1.0f / 60.0f;

// Without indentation the result stays on one line, which the protocol needs. Invalid UTF-8, for
// instance in an object's name or a log message, is replaced instead of raising an exception.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }
// `j` has to be an object, as the "ok" key is added to it.
std::string Ok(json j = json::object()) {
    j["ok"] = true;
    return Dump(j);
}
std::string Fail(const std::string& error) { return Dump({{"ok", false}, {"error", error}}); }

// Text made up of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The whole text must be a number: "3s" and the empty string are refused. from_chars also reads
// "inf" and "nan", which the last test turns away.
bool ParseNumber(const std::string& s, float* out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, *out);
    return r.ec == std::errc{} && r.ptr == end && std::isfinite(*out);
}

// Splits off the first argument: a double-quoted string (with \" and \\) or a word.
bool TakeArgument(std::string& rest, std::string* arg) {
    // Returns false when nothing is left or a quote is not closed; otherwise `rest` holds what
    // follows the argument.
    rest = Trim(rest);
    arg->clear();
    if (rest.empty()) return false;
    if (rest[0] != '"') {
        // Just one space is removed after a word, so further spaces stay in `rest`: for "Name
        // Ana" the argument is "Name" and the rest is " Ana". Type relies on this to keep the text
        // as written.
        size_t space = rest.find(' ');
        *arg = rest.substr(0, space);
        rest = space == std::string::npos ? "" : rest.substr(space + 1);
        return true;
    }
    // Starts after the opening quote. A backslash takes the next character literally, whichever it
    // is, so an escaped quote does not end the string.
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '\\' && i + 1 < rest.size()) {
            *arg += rest[++i];
        } else if (rest[i] == '"') {
            // The closing quote and the one space that separates the next argument.
            rest = rest.substr(i + 1);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            return true;
        } else {
            *arg += rest[i];
        }
    }
    return false;  // no closing quote
}

// A path given as the whole remaining text: quoted, or as written (spaces included).
std::string PathArgument(const std::string& text) {
    std::string t = Trim(text);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') {
        // Works on a copy and accepts the unquoted form only if the quotes enclose the whole text.
        // Something like "a" b "c" fails that test and is returned as written.
        std::string rest = t, arg;
        if (TakeArgument(rest, &arg) && Trim(rest).empty()) return arg;
    }
    return t;
}

// Splits at runs of spaces and knows nothing of quotes, so it serves to recognise numbers, not to
// separate paths.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::string rest = s, w;
    while (!Trim(rest).empty()) {
        // The loop condition has found a character that is not blank, so this search always
        // succeeds.
        size_t a = rest.find_first_not_of(' ');
        rest = rest.substr(a);
        size_t space = rest.find(' ');
        out.push_back(rest.substr(0, space));
        rest = space == std::string::npos ? "" : rest.substr(space);
    }
    return out;
}

// The active scene comes before the persistent one, which decides the winner in Resolve when both
// hold the same path. Without an engine the list is empty.
std::vector<Object*> Roots() {
    std::vector<Object*> roots;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return roots;
    for (engine::Scene* s : {e->ActiveScene(), e->PersistentScene()})
        if (s)
            for (Object* r : s->RootObjects()) roots.push_back(r);
    return roots;
}

// To the nearest tenth, halves away from zero: 0.25 becomes 0.3.
json Round(float v) { return std::round(v * 10) / 10; }

// Adds the object and then its descendants to one flat list, a parent before its children. `path`
// is joined in the form Resolve takes, so a path from the tree can be used in a command; siblings
// with the same name share one. "active" is the object's own switch, "visible" also counts its
// parents.
void Describe(Object* o, const std::string& path, int depth, json& out) {
    json node = {{"path", path}, {"name", o->name}, {"depth", depth}, {"active", o->ActiveSelf()}, {"visible", o->ActiveInHierarchy()}};
    json components = json::array();
    for (auto& c : o->Components()) components.push_back(c->TypeName());
    node["components"] = components;
    if (engine::RectTransform* rt = o->GetRectTransform()) {
        engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        // The smallest and largest of the four corners are taken because a rotated or mirrored
        // element has no fixed corner order. Corners from (10, 20) to (110, 70) give the rect 10,
        // 20, 100, 50.
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        node["rect"] = {Round(x0), Round(y0), Round(x1 - x0), Round(y1 - y0)};
    } else if (engine::Transform* t = o->GetTransform()) {
        engine::Vector3 p = t->position();
        node["position"] = {Round(p.x), Round(p.y), Round(p.z)};
    }
    // What a student would read: a text field's shown text is its (masked) label.
    if (auto* text = o->GetComponent<engine::Text>()) node["text"] = text->text;
    if (auto* s = o->GetComponent<engine::Selectable>()) node["interactable"] = s->IsInteractable();
    if (auto* t = o->GetComponent<engine::Toggle>()) node["isOn"] = t->isOn();
    if (auto* s = o->GetComponent<engine::Slider>()) node["value"] = s->value();
    // Shares the "value" key with the slider, so on an object with both the dropdown's value
    // remains.
    if (auto* d = o->GetComponent<engine::Dropdown>()) node["value"] = d->value();
    if (auto* f = o->GetComponent<engine::InputField>()) node["focused"] = f->isFocused();
    if (auto* s = o->GetComponent<engine::ScrollRect>()) {
        Vector2 n = s->normalizedPosition();
        node["normalizedPosition"] = {std::round(n.x * 1000) / 1000, std::round(n.y * 1000) / 1000};
    }
    // The node is moved away here and must not be used below this line.
    out.push_back(std::move(node));
    for (Object* child : o->Children()) Describe(child, path + "/" + child->name, depth + 1, out);
}

} // namespace

// ---- paths and points ----

Object* Driver::Resolve(const std::string& path, std::string* error) {
    // Finds an object by its full path from a root. On failure it returns null with the reason in
    // `error`.
    if (path.empty()) {
        *error = "a path is needed";
        return nullptr;
    }
    // Empty names are refused up front, so "Canvas/" is reported as a malformed path, not as a
    // missing object.
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
        *error = "a path is object names joined by \"/\": " + path;
        return nullptr;
    }
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    // Several roots may have the same name, so the search goes on to the next one when the rest of
    // the path is not found below the first.
    for (Object* root : Roots()) {
        if (root->name != rootName) continue;
        Object* found = slash == std::string::npos ? root : root->Find(path.substr(slash + 1));
        if (found) return found;
    }
    *error = "no object at " + path;
    return nullptr;
}

bool Driver::ScreenPointOf(const Object* o, Vector2* point, std::string* error) {
    // A scene loaded at the end of the last frame, or a panel shown since, is laid out only in the
    // next frame's late phase; the place of an element is the one the screen will show, so the
    // layouts are brought up to date first (one that did not change writes nothing).
    engine::LayoutRebuilder::RebuildAll();
    // A hidden element still has a place, but a tap there would reach whatever is shown instead.
    if (!o->ActiveInHierarchy()) {
        *error = o->name + " is hidden";
        return false;
    }
    if (const engine::RectTransform* rt = o->GetRectTransform()) {
        engine::Vector3 c[4];
        // Corners 0 and 2 are opposite each other, so their midpoint is the centre even when the
        // element is rotated.
        rt->GetWorldCorners(c);
        *point = {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
        return true;
    }
    // Objects without a rectangle live in the world, so their place on screen depends on the main
    // camera.
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        *error = o->name + " is not on the interface and there is no main camera";
        return false;
    }
    engine::Vector3 s = camera->WorldToScreenPoint(o->GetTransform()->position());
    *point = {s.x, s.y};
    return true;
}

// Two numbers are read as a point before a path is tried. An object whose name is "3 4" can still
// be reached in quotes, as the quoted words are not numbers.
bool Driver::ParseTarget(const std::string& text, Vector2* point, std::string* error) {
    std::vector<std::string> w = Words(text);
    float x, y;
    if (w.size() == 2 && ParseNumber(w[0], &x) && ParseNumber(w[1], &y)) {
        *point = {x, y};
        return true;
    }
    Object* o = Resolve(PathArgument(text), error);
    // Resolve has set `error` when there is no object; otherwise ScreenPointOf reports its own
    // failure.
    return o && ScreenPointOf(o, point, error);
}

// ---- frames and input ----

Driver::Driver(FrameStep step) : step_(std::move(step)), log_(std::make_unique<engine::LogCapture>()) {}

Driver::~Driver() = default;

// Without a step function no time passes, yet the commands still answer.
void Driver::Frame() {
    if (step_) step_();
}

// Press and release fall in separate frames so that the interface sees the pointer held down
// before it goes up; in a single frame the two could be taken together.
void Driver::PressAndRelease(Vector2 at) {
    input_.PointerDown(at);
    Frame();
    input_.PointerUp(at);
    Frame();
    // The pointer of a finger leaves the screen after a tap.
    input_.PointerLeave();
    Frame();
}

// ---- commands ----

std::string Driver::Execute(const std::string& rawLine) {
    // A blank line or one starting with "#" gives an empty answer, which the loops take as "write
    // nothing", so a script can hold comments.
    std::string line = Trim(rawLine);
    if (line.empty() || line[0] == '#') return {};
    size_t space = line.find(' ');
    std::string command = line.substr(0, space);
    std::string args = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    if (command == "tree") return Tree();
    if (command == "tap") return Tap(args);
    if (command == "tap-at") return TapAt(args);
    if (command == "drag") return Drag(args);
    if (command == "type") return Type(args);
    if (command == "key") return Key(args);
    if (command == "wait") return Wait(args);
    if (command == "frames") return Frames(args);
    if (command == "screenshot") return Screenshot(args);
    if (command == "log") return LogLines();
    if (command == "scene") return SceneInfo();
    if (command == "quit") {
        // Just sets the flag: the answer is still written, and the loop stops before reading
        // another line.
        quit_ = true;
        return Ok();
    }
    return Fail("unknown command " + command + " (tree, tap, tap-at, drag, type, key, wait, frames, screenshot, log, scene, quit)");
}

// Flushes after each answer, since a program at the other end of a pipe waits for it before
// sending its next command.
void Driver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        std::string answer = Execute(line);
        if (answer.empty()) continue;
        out << answer << "\n";
        out.flush();
    }
}

std::string Driver::Tree() {
    engine::LayoutRebuilder::RebuildAll();  // the places the screen will show (see ScreenPointOf)
    json objects = json::array();
    // The roots start at depth 0, and their names are the first part of each path.
    for (Object* root : Roots()) Describe(root, root->name, 0, objects);
    return Ok({{"scene", engine::SceneManager::ActiveSceneName()}, {"objects", objects}});
}

std::string Driver::Tap(const std::string& args) {
    std::string error;
    Object* o = Resolve(PathArgument(args), &error);
    Vector2 at;
    // Nothing is pressed unless the path resolves and the element is showing. The tap lands at its
    // centre, and whatever lies on top there receives it.
    if (!o || !ScreenPointOf(o, &at, &error)) return Fail(error);
    PressAndRelease(at);
    return Ok({{"at", {Round(at.x), Round(at.y)}}});
}

std::string Driver::TapAt(const std::string& args) {
    std::vector<std::string> w = Words(args);
    float x, y;
    // Takes the point as given, without checking that something is there.
    if (w.size() != 2 || !ParseNumber(w[0], &x) || !ParseNumber(w[1], &y)) return Fail("tap-at needs X Y (screen pixels, from the bottom left)");
    PressAndRelease({x, y});
    return Ok({{"at", {x, y}}});
}

std::string Driver::Drag(const std::string& args) {
    // The first " to " separates the two ends.
    size_t to = args.find(" to ");
    if (to == std::string::npos) return Fail("drag needs FROM to TO [seconds] (each a path or X Y)");
    std::string from = Trim(args.substr(0, to));
    std::string target = Trim(args.substr(to + 4));
    float seconds = 0.3f;
    // A trailing number is the duration, unless the whole right side is a point "X Y".
    std::vector<std::string> w = Words(target);
    float x, y, s;
    bool point = w.size() == 2 && ParseNumber(w[0], &x) && ParseNumber(w[1], &y);
    // In "Canvas/A to Canvas/B 0.5" the right side has two words and the last is a number, so 0.5
    // is tried as the duration.
    if (!point && w.size() >= 2 && ParseNumber(w.back(), &s)) {
        std::string withoutLast = Trim(target.substr(0, target.rfind(' ')));
        std::string ignored;
        Vector2 p;
        // The number counts as a duration only if the text before it is a valid target by itself.
        // With "Canvas/Slot 2" and no object "Canvas/Slot", the 2 stays part of the name and the
        // drag lasts 0.3 seconds.
        if (ParseTarget(withoutLast, &p, &ignored)) {
            target = withoutLast;
            seconds = s;
        }
    }
    if (seconds < 0 || seconds > 60) return Fail("a drag lasts between 0 and 60 seconds");
    Vector2 a, b;
    std::string error;
    // Both ends are worked out before the pointer goes down, so a wrong target cannot leave a drag
    // half done.
    if (!ParseTarget(from, &a, &error) || !ParseTarget(target, &b, &error)) return Fail(error);
    // 0.3 seconds at 60 frames a second makes 18 moves. At least two are made, so a drag of 0
    // seconds still moves the pointer between press and release.
    const int steps = std::max(2, int(std::lround(seconds / kFrame)));
    input_.PointerDown(a);
    Frame();
    // Starts at 1 because the press has already had a frame at `a`; the last move, with i equal to
    // `steps`, is at `b`.
    for (int i = 1; i <= steps; ++i) {
        input_.PointerMove(Vector2::Lerp(a, b, float(i) / float(steps)));
        Frame();
    }
    input_.PointerUp(b);
    Frame();
    input_.PointerLeave();
    Frame();
    return Ok({{"from", {Round(a.x), Round(a.y)}}, {"to", {Round(b.x), Round(b.y)}}});
}

std::string Driver::Type(const std::string& args) {
    std::string rest = args, path;
    // The path comes first and needs quotes if it contains spaces; the remainder is the text.
    if (!TakeArgument(rest, &path)) return Fail("type needs PATH TEXT");
    // The text as written after the one space that follows the path; quoted, it may begin or end
    // with spaces.
    std::string text = rest;
    // The quotes are removed only if they enclose the whole text; otherwise they are typed like
    // any other character.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        std::string quoted = text, unquoted;
        if (TakeArgument(quoted, &unquoted) && quoted.empty()) text = unquoted;
    }
    std::string error;
    Object* o = Resolve(path, &error);
    if (!o) return Fail(error);
    // The path may name a part of the field, such as its label, or an object that contains it, so
    // parents are searched before children.
    auto* field = o->GetComponentInParent<engine::InputField>();
    if (!field) field = o->GetComponentInChildren<engine::InputField>();
    if (!field) return Fail(path + " is not a text field");
    if (!o->ActiveInHierarchy()) return Fail(path + " is hidden");
    // Focus is asked for and then tested again, because a field that is not interactable refuses
    // it and the text would go nowhere.
    if (!field->isFocused()) field->ActivateInputField();
    if (!field->isFocused()) return Fail(path + " does not take typing now (not interactable)");
    input_.Text(text);
    Frame();
    // Read after the frame, so it tells whether the field kept the focus once the text had
    // arrived.
    return Ok({{"focused", field->isFocused()}});
}

std::string Driver::Key(const std::string& args) {
    std::string name = Trim(args);
    // A name with a space is refused, so one command sends one key.
    if (name.empty() || name.find(' ') != std::string::npos) return Fail("key needs one key name (escape, enter, backspace, 0-9 ...)");
    input_.KeyPress(name);
    // Two frames, so that a change which follows one frame after the key is in place before the
    // next command.
    Frame();
    Frame();
    return Ok();
}

std::string Driver::Wait(const std::string& args) {
    float seconds;
    if (!ParseNumber(Trim(args), &seconds) || seconds < 0 || seconds > 3600) return Fail("wait needs SECONDS (0 to 3600)");
    float waited = 0;
    int frames = 0;
    // The small margin absorbs rounding: sixty frames of 1/60 s may add up to slightly less than
    // 1, and without it a wait of one second could run a 61st frame.
    while (waited + 1e-4f < seconds && !quit_) {
        // Counts the length each frame really had, so slow frames make for fewer of them.
        waited += step_ ? step_() : kFrame;
        ++frames;
    }
    return Ok({{"frames", frames}});
}

std::string Driver::Frames(const std::string& args) {
    float n;
    // The count is read as a float, which holds whole numbers up to the limit of 100000 exactly;
    // 2.5 is refused by the comparison with its floor.
    if (!ParseNumber(Trim(args), &n) || n < 0 || n > 100000 || n != std::floor(n)) return Fail("frames needs a whole number N");
    for (int i = 0; i < int(n); ++i) Frame();
    return Ok({{"frames", int(n)}});
}

std::string Driver::Screenshot(const std::string& args) {
    std::string file = PathArgument(args);
    if (file.empty()) return Fail("screenshot needs FILE");
    // The length is tested first, as substr would otherwise start before the beginning of the
    // name. The ending has to be in small letters.
    if (file.size() < 4 || file.substr(file.size() - 4) != ".png") return Fail("the screenshot file name must end in .png");
    // Tested before the frame is run, so the command fails without advancing the app.
    if (!engine::RenderSystem::Get() || !engine::RenderSystem::Get()->Target()) return Fail("nothing is drawn: there is no render target");
    // The frame must have been drawn: run one.
    Frame();
    auto saved = engine::ScreenCapture::CaptureScreenshot(file);
    if (!saved) return Fail(saved.ErrorText());
    return Ok({{"file", file}, {"size", {engine::Screen::width(), engine::Screen::height()}}});
}

std::string Driver::LogLines() {
    json lines = json::array();
    for (const auto& l : log_->Lines()) {
        // Any level other than info and warning is reported as an error.
        const char* level = l.level == engine::LogLevel::Info ? "info" : l.level == engine::LogLevel::Warning ? "warning" : "error";
        lines.push_back({{"level", level}, {"message", l.message}});
    }
    // Emptied once read, so each call returns the lines logged since the one before.
    log_->Clear();
    return Ok({{"lines", lines}});
}

std::string Driver::SceneInfo() {
    // Runs no frame, so asking for the scene does not change the frame count it reports.
    return Ok({{"name", engine::SceneManager::ActiveSceneName()}, {"index", engine::SceneManager::ActiveSceneIndex()},
               {"frame", engine::Time::frameCount()}, {"time", std::round(engine::Time::unscaledTime() * 1000) / 1000}});
}

// ---- running the app ----

int Driver::RunDriveMode(const AppOptions& options) {
    std::string error;
    // Comes before the scene list and the engine, which start on the services set up here. Errors
    // go to standard error, keeping standard output for the JSON answers.
    if (int code = SetUpPlatform(options, &error); code != 0) {
        std::cerr << "halden: " << error << "\n";
        return code;
    }
    engine::SceneManager::SetSceneList(AppSceneList(options.dev ? DemoScenes::Include : DemoScenes::Exclude));
    // Without --scene the first scene of the list is opened. An unknown name gives a negative
    // index, which ends the run before a window appears.
    int first = options.scene.empty() ? 0 : engine::SceneManager::IndexOf(options.scene);
    if (first < 0) {
        std::cerr << "halden: there is no scene named " << options.scene << "\n";
        return 2;
    }

    // Locals are destroyed in reverse order, so the window outlives the renderer drawing to it,
    // and both outlive the engine and its services.
    std::unique_ptr<engine::SdlWindow> window;
    if (options.window) {
        window = engine::SdlWindow::Open({.title = "Halden (drive)", .width = options.width, .height = options.height}, &error);
        if (!window) {
            std::cerr << "halden: cannot open the window: " << error << "\n";
            return 1;
        }
    }
    std::unique_ptr<engine::SdlRenderer> renderer;
    if (window) renderer = std::make_unique<engine::SdlRenderer>(window->NativeRenderer());

    std::unique_ptr<engine::FrameClock> clock;
    // Ownership of the clock passes to the engine below; this plain pointer remains for advancing
    // it and is null without --fixed-step, which the step function uses to choose its timing.
    engine::ManualFrameClock* manual = nullptr;
    if (options.fixedStep) {
        auto m = std::make_unique<engine::ManualFrameClock>();
        manual = m.get();
        clock = std::move(m);
    }
    engine::Engine engine(std::move(clock));
    // Sound is silenced when there is no window.
    engine::EngineServices services(engine, {.silentAudio = !window});
    engine::RenderSystem* render = engine::RenderSystem::Get();
    if (renderer) render->SetTarget(renderer.get());
    render->clearColor = theme::background;
    // Run again at every frame, so a window that has been resized is followed; offscreen the size
    // stays that of the options.
    auto screenSize = [&] {
        if (window) engine::Screen::SetSize(window->Width(), window->Height());
        else engine::Screen::SetSize(options.width, options.height);
    };
    // The size is set before the offscreen target is requested.
    screenSize();
    if (!renderer) render->UseOffscreen();

    bool windowClosed = false;
    auto last = std::chrono::steady_clock::now();
    // One frame of the app, in a fixed order: window events, size, time, the engine's frame, then
    // presenting it. It refers to locals of this function, so the driver must not outlive them.
    Driver driver([&]() -> float {
        // Closing the window only raises a flag; the command in progress still finishes, except
        // that its frames go on without a check here.
        if (window && !window->PollEvents()) windowClosed = true;
        screenSize();
        float seconds = kFrame;
        if (manual) {
            // The manual clock moves before the engine's frame, so that frame already sees the new
            // time.
            manual->Advance(kFrame);
        } else {
            // Frames of real length, at most 60 a second.
            auto next = last + std::chrono::microseconds(16667);
            // When the due time has passed this returns at once, and the frame is reported with
            // its longer real length. The next one is timed from now, so lost frames are not made
            // up.
            std::this_thread::sleep_until(next);
            auto now = std::chrono::steady_clock::now();
            seconds = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.RunFrame();
        if (window) window->Present();
        return seconds;
    });
    // After the driver: its log has the scene's first lines too.
    engine.LoadSceneNow(first);
    std::string line;
    // Does the work of Driver::Run with two more reasons to stop, a closed window and an app that
    // has quit. Reading comes last in the condition, so no line is awaited once one of the others
    // holds.
    while (!driver.QuitRequested() && !windowClosed && !engine.QuitRequested() && std::getline(std::cin, line)) {
        std::string answer = driver.Execute(line);
        if (answer.empty()) continue;
        std::cout << answer << "\n";
        std::cout.flush();
    }
    // The app itself may close (its "Cerrar Halden" button): say so instead of going silent.
    if (engine.QuitRequested() && !driver.QuitRequested()) std::cout << R"({"ok":true,"quit":true,"reason":"the app closed"})" << std::endl;
    // Called while the driver, the renderer and the window still exist, before the locals are
    // destroyed.
    engine.Shutdown();
    return 0;
}

} // namespace halden
