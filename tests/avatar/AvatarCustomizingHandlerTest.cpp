// The avatar: dressing, colouring, removing, the random avatar, and its map in the cloud and in
// the run's memory.
#include "avatar/AvatarAcessoryCollection.h"
#include "avatar/ColorAvatarElementSetter.h"
#include "engine/ui/Text.h"
#include "platform/system/Random.h"
#include "tests/avatar/AvatarFixture.h"

#include <set>

namespace halden::testing {
namespace {

using T = TypeAvatarElement;
using engine::Color;

// A student's avatar: every part dressed, with its colours.
void Dress(AvatarFixture& f, AvatarCustomizingHandler* a) {
    // Each colour is set after its element, because choosing an element can reset the colour of
    // its part. The head piece gets no colour here and is therefore expected as #FFFFFF in the
    // saved map.
    a->RetrieveElement(f.Element("face_wink"));
    a->RetrieveElement(f.Element("hair_braids"));
    a->ChangeColorHair(Color::FromRgb(0xB5652F));
    a->ChangeColorSkin(Color::FromRgb(0x7B4A2E));
    a->RetrieveElement(f.Element("beard_goatee"));
    a->ChangeColorBeard(Color::FromRgb(0x2C2222));
    a->RetrieveElement(f.Element("eyes_round"));
    a->ChangeColorEyes(Color::FromRgb(0x2E9CCA));
    a->RetrieveElement(f.Element("head_graduation"));
    a->RetrieveElement(f.Element("ears_hoops"));
    a->ChangeColorHears(Color::FromRgb(0xF4D35E));
    a->RetrieveElement(f.Element("mouth_lipstick"));
    a->ChangeColorMouth(Color::FromRgb(0xE8505B));
    a->RetrieveElement(f.Element("neck_scarf"));
    a->ChangeColorNeck(Color::FromRgb(0x3FB58A));
    a->RetrieveElement(f.Element("bg_night"));
}

// The seventeen texts are a picture and a colour for the face, the hair and six accessories, plus
// the picture of the background, which has no colour.
TEST_F(AvatarFixture, ADressedAvatarIsSavedAsItsSeventeenTextsAndLoadedTheSameOnAFreshRun) {
    UserPtr u = SignIn();
    Dress(*this, avatar);
    ASSERT_TRUE(Pump(avatar->SaveAvatarElements()).Ok());
    // The uneven spelling of these keys is the stored format. Tidying a key in the code would make
    // the avatars already saved under the old one lose that part.
    const nlohmann::json expected = nlohmann::json::parse(R"({
        "HairColor":"#B5652F", "HairSprite":"avatar/hair_braids", "SkinColor":"#7B4A2E", "FaceSprite":"avatar/face_wink",
        "AcesssoryBeardSprite":"avatar/beard_goatee", "AcesssoryBeardColor":"#2C2222",
        "AcessesoryEyesSprite":"avatar/eyes_round", "AcessesoryEyesColor":"#2E9CCA",
        "AcessesoryHeadSprite":"avatar/head_graduation", "AcessesoryHeadColor":"#FFFFFF",
        "AcessesoryHearsSprite":"avatar/ears_hoops", "AcessesoryHearsColor":"#F4D35E",
        "AcessesoryMouthSprite":"avatar/mouth_lipstick", "AcessesoryMouthColor":"#E8505B",
        "AcessesoryNeckSprite":"avatar/neck_scarf", "AcessesoryNeckColor":"#3FB58A",
        "BackgroundSprite":"avatar/bg_night"})");
    EXPECT_EQ(StoredAvatar(u), expected);
    // Comparing JSON objects ignores the order of their keys, so the order is checked on the
    // logged line instead.
    const auto lines = harness.Log().Messages();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with(R"({"HairColor":"#B5652F","HairSprite":"avatar/hair_braids","SkinColor":"#7B4A2E",)");
    })) << "written in the map's order";

    // The beard is hidden again after the restart, which shows that the pictures checked below
    // come from the load and not from Dress.
    Restart();
    EXPECT_EQ(Picture(T::AcessesoryBeard), "<hidden>");
    avatar->LoadAvatarElements();
    // The load finishes some frames after the call. The beard is a good sign of its arrival
    // because it is hidden until then.
    ASSERT_TRUE(PumpUntil([&] { return Picture(T::AcessesoryBeard) == "avatar/beard_goatee"; }));
    EXPECT_EQ(Picture(T::Face), "avatar/face_wink");
    EXPECT_EQ(Picture(T::Hair), "avatar/hair_braids");
    EXPECT_EQ(Picture(T::Background), "avatar/bg_night");
    // The skin has no part of its own: its colour is the tint of the face.
    EXPECT_EQ(ColorOf(T::Face), "#7B4A2E");
    // Each loaded colour reaches its own part.
    EXPECT_EQ(ColorOf(T::AcessesoryBeard), "#2C2222");
    EXPECT_EQ(ColorOf(T::AcessesoryHears), "#F4D35E");
    EXPECT_EQ(ColorOf(T::AcessesoryNeck), "#3FB58A");
    EXPECT_EQ(ColorOf(T::AcessesoryMouth), "#E8505B");
    EXPECT_EQ(CurrentUserData::Avatar().AcesssoryBeardSprite, "avatar/beard_goatee") << "the memory holds the avatar as loaded";
    EXPECT_EQ(CurrentUserData::Avatar().SkinColor, "#7B4A2E");
    // Saving what was just loaded must give the same map, or an avatar would change a little on
    // each run.
    ASSERT_TRUE(Pump(avatar->SaveAvatarElements()).Ok());
    EXPECT_EQ(StoredAvatar(u), expected) << "saved again unchanged";

    // The avatar screen of the next scene opens on the memory.
    BuildAvatar();
    // Nobody calls LoadAvatarElements on the new avatar, so what it shows comes from
    // CurrentUserData.
    harness.RunFor(0.2f);
    EXPECT_EQ(Picture(T::AcessesoryEyes), "avatar/eyes_round");
    EXPECT_EQ(ColorOf(T::Hair), "#B5652F");
}

TEST_F(AvatarFixture, TakingAccessoriesOffDropsThemFromWhatIsSavedAndLoaded) {
    UserPtr u = SignIn();
    Dress(*this, avatar);
    // Clearing empties both the picture and the colour of the part. The keys stay in the saved map
    // with empty texts, which tells a later load to take the part off.
    avatar->ClearElement(Element("beard_goatee"));
    EXPECT_EQ(Picture(T::AcessesoryBeard), "<hidden>");
    avatar->Btn_SaveAvatar();
    // The button gives back nothing to wait on, unlike SaveAvatarElements, so the test watches the
    // stored record until it holds a map.
    ASSERT_TRUE(PumpUntil([&] { return StoredAvatar(u).is_object(); }));
    EXPECT_EQ(StoredAvatar(u)["AcesssoryBeardSprite"], "");
    EXPECT_EQ(StoredAvatar(u)["AcesssoryBeardColor"], "");
    EXPECT_EQ(StoredAvatar(u)["AcessesoryEyesSprite"], "avatar/eyes_round");

    // The remove-all element is chosen like any other, but acts on every accessory type and leaves
    // face, hair and background alone.
    avatar->RetrieveElement(Element("remove_all"));
    for (T type : kAccessoryTypes) {
        EXPECT_EQ(Picture(type), "<hidden>");
        // The avatar's own map is already empty here, before anything is saved.
        EXPECT_EQ(avatar->elementsNames.Get(AvatarMap::PictureKeyOf(type)), "");
        EXPECT_EQ(avatar->elementsNames.Get(AvatarMap::ColorKeyOf(type)), "");
    }
    ASSERT_TRUE(Pump(avatar->SaveAvatarElements()).Ok());
    for (T type : kAccessoryTypes) EXPECT_EQ(StoredAvatar(u)[AvatarMap::PictureKeyOf(type)], "") << AvatarMap::PictureKeyOf(type);
    EXPECT_EQ(StoredAvatar(u)["HairSprite"], "avatar/hair_braids") << "only the accessories went";

    // A device that still shows the accessories takes them off when it loads this avatar.
    Restart();
    // The accessories are put on again without saving, so screen and cloud differ. An empty
    // picture in the loaded map must hide its part; skipping it as an entry that matches nothing
    // would leave the old accessory on.
    Dress(*this, avatar);
    avatar->LoadAvatarElements();
    ASSERT_TRUE(PumpUntil([&] { return Picture(T::AcessesoryNeck) == "<hidden>"; }));
    for (T type : kAccessoryTypes) EXPECT_EQ(Picture(type), "<hidden>");
}

TEST_F(AvatarFixture, AnElementWithoutColourOptionsMakesItsPartWhiteAndTheListenersHearOfEveryOne) {
    std::vector<std::string> heard;
    avatar->AddListenerOnElementSelected([&](AvatarElementPtr e) { heard.push_back(e->PictureName()); });
    avatar->RetrieveElement(Element("eyes_square"));
    // Gives the eyes a colour first, so that the white expected after the next element is a real
    // change.
    avatar->ChangeColorEyes(Color::FromRgb(0x6C5CE7));
    avatar->RetrieveElement(Element("eyes_sun"));
    EXPECT_EQ(ColorOf(T::AcessesoryEyes), "#FFFFFF");
    // A null element is ignored before the listeners are called; the one above would dereference
    // it.
    avatar->RetrieveElement(nullptr);
    avatar->RetrieveElement(Element("remove_all"));
    EXPECT_EQ(heard, (std::vector<std::string>{"avatar/eyes_square", "avatar/eyes_sun"})) << "the remove-all element is not heard";
    // Neither the null nor the remove-all element replaces the remembered one, which stays the
    // last element put on.
    EXPECT_EQ(avatar->bufferElement->PictureName(), "avatar/eyes_sun");
}

TEST_F(AvatarFixture, WhileMovingEveryChangeIsDroppedNotQueued) {
    // The bow tie goes on before the block, so that the removals below have something they could
    // take off.
    avatar->RetrieveElement(Element("neck_bowtie"));
    const std::string skin = ColorOf(T::Face), hair = ColorOf(T::Hair), bow = ColorOf(T::AcessesoryNeck);
    int heard = 0;
    avatar->AddListenerOnElementSelected([&](AvatarElementPtr) { ++heard; });
    avatar->Bloacking();
    // An unknown picture name gives no element, and choosing that is harmless whether or not the
    // avatar is blocked.
    avatar->RetrieveElement(avatar->FindElement("avatar/hair_gone"));  // no such element: nothing
    avatar->RetrieveElement(Element("hair_curly"));
    avatar->RetrieveElement(Element("bg_sunset"));
    avatar->RetrieveElement(Element("remove_all"));
    avatar->ClearElement(Element("neck_bowtie"));
    avatar->ChangeColorSkin(Color::Black());
    avatar->ChangeColorHair(Color::Black());
    avatar->SetBackGround(nullptr);
    avatar->Unbloacking();
    // Still the hair and background the avatar began with, although others were chosen during the
    // block.
    EXPECT_EQ(Picture(T::Hair), AvatarCatalogue::DefaultHair);
    EXPECT_EQ(Picture(T::Background), AvatarCatalogue::DefaultBackground);
    EXPECT_EQ(Picture(T::AcessesoryNeck), "avatar/neck_bowtie");
    EXPECT_EQ(ColorOf(T::Face), skin);
    EXPECT_EQ(ColorOf(T::Hair), hair);
    EXPECT_EQ(ColorOf(T::AcessesoryNeck), bow);
    // The three are hair_curly, bg_sunset and the bow tie passed to ClearElement. The missing
    // element and remove_all reach no listener.
    EXPECT_EQ(heard, 3) << "the listeners still hear of applied and removed elements";
    avatar->RetrieveElement(Element("hair_curly"));
    EXPECT_EQ(Picture(T::Hair), "avatar/hair_curly") << "nothing was queued, and changes work again";
}

// Each entry is judged by itself: one that cannot be used is passed over, and the rest of the map
// still applies.
TEST_F(AvatarFixture, MapEntriesThatMatchNothingApplyNothing) {
    AvatarMap map;
    map.Set("HairSprite", "avatar/hair_that_was_removed");
    map.Set("FaceSprite", "avatar/face_joy");
    // A word instead of a hex colour; the hair colour below has five digits where six are needed.
    map.Set("SkinColor", "moreno");
    map.Set("HairColor", "#12345");
    // Not the picture name of any element, so the background keeps its default.
    map.Set("BackgroundSprite", "../../etc/passwd");
    map.Set("AcesssoryBeardColor", "#FF0000");  // a colour for a beard that is not worn
    const std::string skin = ColorOf(T::Face), hair = ColorOf(T::Hair);
    avatar->SetElementAvatarByName(map);
    EXPECT_EQ(Picture(T::Face), "avatar/face_joy") << "the entries that match still apply";
    EXPECT_EQ(Picture(T::Hair), AvatarCatalogue::DefaultHair);
    EXPECT_EQ(Picture(T::Background), AvatarCatalogue::DefaultBackground);
    EXPECT_EQ(ColorOf(T::Face), skin) << "an unreadable colour leaves the part's colour";
    EXPECT_EQ(ColorOf(T::Hair), hair);
    EXPECT_EQ(Picture(T::AcessesoryBeard), "<hidden>");
}

TEST_F(AvatarFixture, WithNoStoredAvatarOrAFailedReadTheAvatarStaysAsItIs) {
    avatar->LoadAvatarElements();
    // With nobody signed in the load ends at once with this message, so no frame is needed before
    // looking.
    EXPECT_TRUE(harness.Log().Contains("usuario vacio"));
    UserPtr u = SignIn();
    // Differs from the default hair and from the one stored later, so any unwanted change would
    // show.
    avatar->RetrieveElement(Element("hair_bun"));
    avatar->LoadAvatarElements();  // the new record holds an empty text
    // There is no event to wait for when nothing should happen, so the test gives a late change a
    // fixed time to appear.
    harness.RunFor(0.3f);
    EXPECT_EQ(Picture(T::Hair), "avatar/hair_bun");
    // Writes to the cloud without going through the avatar, so the screen keeps hair_bun while the
    // record holds hair_long.
    ASSERT_TRUE(Pump(DataSystem::UpdateAvatarSettings(AvatarMap(
                         {{"HairSprite", "avatar/hair_long"}, {"HairColor", "#E27BAA"}})
                         .entries()))
                    .Ok());
    platform::FaultInjection faults;
    // Fails one read only, which is why the second load below succeeds without the fault being
    // taken away.
    faults.failNextRead = "network down";
    db->SetFaultInjection(faults);
    avatar->LoadAvatarElements();
    harness.RunFor(0.3f);
    EXPECT_EQ(Picture(T::Hair), "avatar/hair_bun");
    // A failed read must leave the run's memory alone too, or the next scene would open on a
    // half-loaded avatar.
    EXPECT_EQ(CurrentUserData::Avatar().FaceSprite, "") << "nothing reached the memory";
    avatar->LoadAvatarElements();
    ASSERT_TRUE(PumpUntil([&] { return Picture(T::Hair) == "avatar/hair_long"; }));
    EXPECT_EQ(ColorOf(T::Hair), "#E27BAA");
}

TEST_F(AvatarFixture, ASaveTheCloudRefusesOrWithNobodySignedInSaysSo) {
    engine::Object* o = engine::Object::CreateUI("State", avatar->GetObject());
    auto* state = o->AddComponent<engine::Text>();
    avatar->textSaveState = state;
    avatar->Btn_SaveAvatar();
    harness.Step(3);
    EXPECT_EQ(state->text, "Inicia sesión para guardar tu avatar en tu cuenta.");
    UserPtr u = SignIn();
    platform::FaultInjection faults;
    // Set after SignIn, so that the one failure falls on the avatar's write. The second save then
    // goes through.
    faults.failNextWrite = "disk full";
    db->SetFaultInjection(faults);
    avatar->Btn_SaveAvatar();
    // The text changes within the call itself, before any frame, so the student sees at once that
    // the press was taken.
    EXPECT_EQ(state->text, "Guardando tu avatar…");
    ASSERT_TRUE(PumpUntil([&] { return state->text != "Guardando tu avatar…"; }));
    EXPECT_EQ(state->text, "No pudimos guardar tu avatar. Revisa tu conexión e inténtalo de nuevo.");
    // A record without an avatar holds either nothing or an empty text; both show that the refused
    // map was not stored.
    EXPECT_TRUE(StoredAvatar(u).is_null() || StoredAvatar(u) == "");
    // The memory is filled even though the cloud refused, so later scenes still show the student's
    // choice.
    EXPECT_EQ(CurrentUserData::Avatar().FaceSprite, AvatarCatalogue::DefaultFace) << "the run keeps the avatar either way";
    avatar->Btn_SaveAvatar();
    ASSERT_TRUE(PumpUntil([&] { return state->text == "¡Listo! Tu avatar quedó guardado."; }));
    EXPECT_EQ(StoredAvatar(u)["FaceSprite"], AvatarCatalogue::DefaultFace);
}

TEST_F(AvatarFixture, RandomAvatarsStayWithinTheCatalogueAndEndWithASkinFromTheSwatches) {
    // Skin swatches as the avatar screen has them.
    std::set<std::string> skins;
    for (Color c : AvatarCatalogue::SkinColors()) {
        engine::Object* o = engine::Object::CreateUI("Skin", avatar->GetObject());
        auto* s = o->AddComponent<ColorAvatarElementSetter>();
        s->colorSelection = c;
        // The avatar draws its random skin from this list, so the swatches must be in it before
        // the first random avatar.
        avatar->setterSkin.push_back(engine::Ref<ColorAvatarElementSetter>(s));
        skins.insert(AvatarColor::ToText(c));
    }
    auto allowed = [&](T type) {
        // White is allowed for every part, because an element without colour options turns its
        // part white.
        std::set<std::string> pictures, colors = {"#FFFFFF"};
        for (const AvatarElementPtr& e : avatar->avatarElementList)
            if (e->TypeElement() == type) {
                pictures.insert(e->PictureName());
                for (Color c : e->ColorSkin()) colors.insert(AvatarColor::ToText(c));
            }
        return std::pair{pictures, colors};
    };
    // Fixed seeds make each run the same, and the seed in a failure's message is enough to repeat
    // that avatar.
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        platform::Random::Seed(seed);
        avatar->RandomizeAvatar();
        // The face is compared with the swatches and not with its element's own colours, because
        // the skin is chosen last and covers them.
        EXPECT_TRUE(skins.contains(ColorOf(T::Face))) << seed;
        for (T type : {T::Face, T::Hair, T::AcessesoryHead, T::AcessesoryMouth, T::AcessesoryEyes, T::AcessesoryBeard, T::AcessesoryNeck,
                       T::AcessesoryHears, T::Background}) {
            const auto [pictures, colors] = allowed(type);
            const std::string shown = Picture(type);
            // An accessory may rightly be missing: it was never drawn, or a remove-all element
            // came after it.
            if (shown == "<hidden>") continue;
            EXPECT_TRUE(pictures.contains(shown)) << seed << " " << shown;
            // The face's colour was checked above, and the background has none.
            if (type != T::Face && type != T::Background) {
                EXPECT_TRUE(colors.contains(ColorOf(type))) << seed << " " << shown << " " << ColorOf(type);
            }
        }
    }
}

TEST_F(AvatarFixture, TheRandomAvatarRepeatsItsStepsTwoToElevenTimes) {
    // Listeners do not hear of remove-all elements, so a step that drew one would go uncounted.
    // Without them in the list, each step adds exactly one to the count.
    avatar->avatarElementList.erase(std::remove_if(avatar->avatarElementList.begin(), avatar->avatarElementList.end(),
                                                   [](const AvatarElementPtr& e) { return e->TypeElement() == T::DeleteAcessories; }),
                                    avatar->avatarElementList.end());
    int applied = 0;
    avatar->AddListenerOnElementSelected([&](AvatarElementPtr) { ++applied; });
    std::set<int> repetitions;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        platform::Random::Seed(seed);
        applied = 0;
        avatar->RandomizeAvatar();
        repetitions.insert(applied);
    }
    // Equal sets ask for both things: no count outside 2 to 11, and each of the ten seen at least
    // once. If the ten are equally likely, 300 seeds miss one with a chance of about 10 times 0.9
    // to the power 300, far below one in a billion.
    EXPECT_EQ(repetitions, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(AvatarFixture, TheAccessoryPanelTakesTheColoursOfElementsWithAsManyOptionsAsSwatches) {
    engine::Object* panel = engine::Object::CreateUI("Panel", avatar->GetObject());
    auto* collection = panel->AddComponent<AvatarAcessoryCollection>();
    for (int i = 0; i < 4; ++i) {
        engine::Object* o = engine::Object::CreateUI("Swatch", panel);
        collection->colorSetters.push_back(engine::Ref<ColorAvatarElementSetter>(o->AddComponent<ColorAvatarElementSetter>()));
    }
    // The frame lets the panel start before the first element is chosen, so that it hears of both.
    harness.Step();
    const std::vector<Color> four = {Color::Red(), Color::Green(), Color::Black(), Color::FromRgb(0x123456)};
    // One colour fewer than there are swatches, so the panel must pass this element over.
    const std::vector<Color> three = {Color::White(), Color::White(), Color::White()};
    auto pic = engine::Sprite::CreateMissing("avatar/test");
    avatar->RetrieveElement(std::make_shared<AvatarElement>(T::AcessesoryNeck, four, pic));
    // Chosen after the neck piece on purpose: had the panel followed it, the swatches would now
    // point at the eyes.
    avatar->RetrieveElement(std::make_shared<AvatarElement>(T::AcessesoryEyes, three, pic));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(AvatarColor::ToText(collection->colorSetters[i]->colorSelection), AvatarColor::ToText(four[i]));
        EXPECT_EQ(collection->colorSetters[i]->avatarElementType, T::AcessesoryNeck);
    }
    // The last swatch holds 0x123456. Pressing it colours the part the swatch was given, the neck,
    // although the eyes were the last part chosen.
    collection->colorSetters[3]->SendColor();
    EXPECT_EQ(ColorOf(T::AcessesoryNeck), "#123456");
}

} // namespace
} // namespace halden::testing
