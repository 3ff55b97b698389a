/*
 * Drives a demo scene through the text commands of a Driver and checks the JSON it answers with.
 * Each test builds its own DriverScene, which pairs a Harness running the scene with a Driver that
 * steps it frame by frame. A command goes in through Ask as one line and its parsed answer comes
 * back. What the command did is then read from that answer or from the live objects, looked up by
 * path. One test feeds a whole stream of lines through Run instead.
 */
#include "app/Driver.h"
#include "app/demos/DemoScene.h"

#include "engine/core/Object.h"
#include "engine/testing/Harness.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

using namespace halden;
using engine::testing::Harness;
using nlohmann::json;

namespace {
// The order of the members matters: the driver's callback steps h, so h is built before the driver
// and destroyed after it.
struct DriverScene {
    Harness h{{{"Demo", &BuildDemoScene}}};
    // The callback runs one frame and reports its length in seconds. The length is fixed, so times
    // turn into exact frame counts however fast the machine is.
    Driver driver{[this] {
        h.Step();
        return 1.0f / 60.0f;
    }};

    // An answer that is not valid JSON makes parse throw, which fails the test at that command.
    json Ask(const std::string& line) {
        std::string answer = driver.Execute(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << "one line per answer";
        return json::parse(answer);
    }
    // The result points into the tree passed in, so the caller keeps that tree in a variable for
    // as long as it uses the pointer. Null means no object has exactly this path.
    static const json* Find(const json& tree, const std::string& path) {
        for (const json& o : tree["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // The path must name an object that exists and carries a Text, since neither lookup is
    // checked.
    std::string TextOf(const std::string& path) { return engine::Object::FindByName(path)->GetComponent<engine::Text>()->text; }
};
} // namespace

TEST(Driver, TreeListsTheSceneWithPathsRectanglesComponentsTextsAndInteractableFlags) {
    DriverScene s;
    json tree = s.Ask("tree");
    ASSERT_TRUE(tree["ok"]);
    EXPECT_EQ(tree["scene"], "Demo");
    const json* button = DriverScene::Find(tree, "Canvas/Boton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ((*button)["interactable"], true);
    EXPECT_EQ((*button)["visible"], true);
    EXPECT_NE(std::find((*button)["components"].begin(), (*button)["components"].end(), "Button"), (*button)["components"].end());
    ASSERT_EQ((*button)["rect"].size(), 4u);
    EXPECT_GT((*button)["rect"][2].get<float>(), 0);
    const json* label = DriverScene::Find(tree, "Canvas/Boton/Texto");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], "Tócame");
    // Depth counts the parents: Canvas is 0, Boton 1 and Texto 2.
    EXPECT_EQ((*label)["depth"], 2);
    ASSERT_NE(DriverScene::Find(tree, "Canvas/Lista/Vista/Contenido/Fila 20"), nullptr);
    ASSERT_NE(DriverScene::Find(tree, "Main Camera"), nullptr);
}

TEST(Driver, TapPressesAndReleasesAtTheElementsCentre) {
    DriverScene s;
    json answer = s.Ask("tap Canvas/Boton");
    EXPECT_TRUE(answer["ok"]);
    // The second tap counts too, so the first one must have let go of the button.
    s.Ask("tap Canvas/Boton");
    EXPECT_EQ(s.TextOf("Canvas/Contador"), "Toques: 2");
    EXPECT_TRUE(s.Ask("tap Canvas/Lista/Vista/Contenido/Fila 2")["ok"]) << "a path with spaces as the last argument";
    EXPECT_TRUE(s.Ask("tap \"Canvas/Lista/Vista/Contenido/Fila 3\"")["ok"]);
}

TEST(Driver, ABadPathOrCommandIsAnErrorAnswerAndTheDriverGoesOn) {
    DriverScene s;
    // The lines cover missing arguments, words in place of numbers, negative and fractional
    // counts, an unknown command, empty path parts and an unclosed quote. 1e999 is too large for a
    // double, while 1e9 and 1e30 are readable numbers that must still be refused rather than run.
    for (const char* line : {"tap Canvas/Nada", "tap", "tap-at 10", "tap-at a b", "drag Canvas/Boton", "drag 1 2 to Nowhere",
                             "type Canvas/Boton hola", "type", "key", "wait -1", "wait x", "frames 1.5", "screenshot shot.png",
                             "screenshot nope.txt", "bailar", "tap /", "tap Canvas//Boton", "type \"Canvas", "drag  to ",
                             "tap-at 1e999 5", "frames 1e9", "wait 1e30"}) {
        json answer = s.Ask(line);
        EXPECT_EQ(answer["ok"], false) << line;
        EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty()) << line;
    }
    // A hidden element gets its own message, which gives the object's name, Boton, and not the
    // path that was asked for.
    engine::Object::FindByName("Canvas/Boton")->SetActive(false);
    EXPECT_EQ(s.Ask("tap Canvas/Boton")["error"], "Boton is hidden");
    EXPECT_TRUE(s.Ask("scene")["ok"]);
}

TEST(Driver, TypeFocusesTheFieldAndTypesAtItsEnd) {
    DriverScene s;
    EXPECT_TRUE(s.Ask("type Canvas/Campo Ana")["ok"]);
    // The first space ends the path and the second belongs to the text, so "Ana" becomes "Ana
    // María". The path names a child of the field, yet the text must land in the field itself.
    EXPECT_TRUE(s.Ask("type Canvas/Campo/Texto  María")["ok"]) << "the text keeps its own spaces";
    auto* field = engine::Object::FindByName("Canvas/Campo")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->text(), "Ana María");
    EXPECT_TRUE(s.Ask("key enter")["ok"]);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(s.TextOf("Canvas/Saludo"), "¡Hola, Ana María!");
    EXPECT_TRUE(s.Ask("type \"Canvas/Campo\" \" y \"")["ok"]) << "quoted, a text keeps its outer spaces";
    EXPECT_EQ(field->text(), "Ana María y ");
}

TEST(Driver, DragMovesASliderAndWaitAndFramesRunFrames) {
    DriverScene s;
    // The path holds spaces and more arguments follow it, so it needs the quotes.
    json answer = s.Ask("drag \"Canvas/Deslizador/Area del tirador/Tirador\" to 1050 1000 0.25");
    ASSERT_TRUE(answer["ok"]) << answer.dump();
    EXPECT_EQ(s.TextOf("Canvas/Valor"), "Volumen: 100");
    // Read after the drag, so frames the drag ran do not count. At 1/60 s a frame, 0.5 s is 30
    // frames, and 3 + 30 gives the 33 below.
    int64_t before = engine::Time::frameCount();
    EXPECT_EQ(s.Ask("frames 3")["frames"], 3);
    EXPECT_EQ(s.Ask("wait 0.5")["frames"], 30);
    EXPECT_EQ(engine::Time::frameCount(), before + 33);
}

TEST(Driver, RunAnswersEachCommandOnItsOwnLineUntilQuit) {
    DriverScene s;
    // The empty line and the comment get no answer, and tree comes after quit, so it is not run.
    // That leaves three answers: scene, log and quit.
    std::istringstream in("scene\n\n# a comment\nlog\nquit\ntree\n");
    std::ostringstream out;
    s.driver.Run(in, out);
    std::istringstream lines(out.str());
    std::vector<json> answers;
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    ASSERT_EQ(answers.size(), 3u) << out.str();
    EXPECT_EQ(answers[0]["name"], "Demo");
    EXPECT_TRUE(answers[1]["lines"].is_array());
    EXPECT_TRUE(answers[2]["ok"]);
    EXPECT_TRUE(s.driver.QuitRequested());
}

TEST(Driver, LogReturnsTheLinesSinceTheLastCall) {
    DriverScene s;
    engine::Log("uno");
    engine::LogWarning("dos");
    json first = s.Ask("log");
    ASSERT_EQ(first["lines"].size(), 2u);
    EXPECT_EQ(first["lines"][0]["message"], "uno");
    EXPECT_EQ(first["lines"][1]["level"], "warning");
    // Reading the log empties it, so a second call with nothing logged in between returns no
    // lines.
    EXPECT_EQ(s.Ask("log")["lines"].size(), 0u);
}
