// Rules of the project information window: leaving fields, OK checks, duplicate names,
// opening values, the store and the lookups' results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/sjis.h"
#include "core/base/temp_folder.h"
#include "project/factories.h"
#include "project/project_info.h"

using namespace tavel::project;
using tavel::base::Buttons;
using tavel::base::MessageKind;
using tavel::base::sj;
using tavel::base::toUtf8;
using tavel::test::TempFolder;
namespace fs = std::filesystem;

namespace {

// Joins a folder and a name written as a UTF-8 literal, so the duplicate-check test can create on
// disk the folders that the name lookup is expected to find.
fs::path utf8Path(const fs::path& folder, const char* name) {
    return folder / name;
}

// A set of fields that passes every OK check, as the first line of the OK test asserts. Each OK
// case copies it and breaks exactly one field, so only that field's message and focus can appear.
ProjectInfoFields validFields() {
    ProjectInfoFields f;
    f.projectNumber = "0012";
    f.postalCode = "123-4567";
    f.projectName = sj("テスト邸");
    f.windSpeed = "34";
    f.buildingHeight = "12";
    f.roughness = "3";
    f.factory = 1;
    return f;
}

} // namespace

// When the user leaves the project-number field, full-width digits and spaces of either width are
// handled and the digits are zero-filled to four. No message is raised for any of these inputs.
TEST(ProjectInfoExit, ProjectNumberIsZeroFilledHalfWidth) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"12", "0012"},    {"7", "0007"}, {"１２", "0012"}, {" 12 ", "0012"},
        {"12345", "2345"}, {"", "0000"},  {"　１", "0001"}, {"0012", "0012"},
    };
    for (const Case& c : cases) {
        FieldExit exit = projectNumberOnExit(sj(c.typed));
        EXPECT_EQ(toUtf8(exit.text), c.shown) << c.typed;
        EXPECT_FALSE(exit.message);
    }
    // Letters are no project number: refused as typed.
    for (const char* typed : {"ＡＢ", "12a", "1-2"}) {
        FieldExit exit = projectNumberOnExit(sj(typed));
        EXPECT_EQ(toUtf8(exit.text), typed);
        ASSERT_TRUE(exit.message) << typed;
        EXPECT_EQ(exit.message->text, "物件Noを4桁で入力して下さい");
    }
}

// A fractional height rounds up to the next whole metre from 0.02 upward: 12.02 becomes 13, while
// 9.005 stays 9. Trailing non-digits are dropped ("1a" becomes "1"), and an empty field stays
// empty without a message.
TEST(ProjectInfoExit, BuildingHeightRoundsUpFromTwoHundredths) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"12.3", "13"}, {"12", "12"},   {"12.02", "13"},  {"1a", "1"},    {"", ""},
        {"0.5", "1"},   {"9.005", "9"}, {"123.4", "124"}, {"１２", "12"},
    };
    for (const Case& c : cases) {
        FieldExit exit = buildingHeightOnExit(sj(c.typed));
        EXPECT_EQ(exit.text, c.shown) << c.typed;
        EXPECT_FALSE(exit.message) << c.typed;
    }
    // No digit, or no height at all: refused as typed, never stored as 0.
    for (const char* typed : {"abc", "0", "-1.2", "."}) {
        FieldExit exit = buildingHeightOnExit(typed);
        EXPECT_EQ(exit.text, typed);
        ASSERT_TRUE(exit.message) << typed;
        EXPECT_EQ(exit.message->text, "建物高さを入力して下さい");
    }
}

// Only values on the wind-speed list are accepted, and full-width digits are turned into
// half-width ones first. An empty field passes here because the OK check refuses an empty wind
// speed later.
TEST(ProjectInfoExit, WindSpeedIsOneOfTheList) {
    for (const char* typed : {"30", "34", "46", "", "３６"}) {
        FieldExit exit = windSpeedOnExit(sj(typed));
        EXPECT_FALSE(exit.message) << typed;
    }
    EXPECT_EQ(windSpeedOnExit(sj("３６")).text, "36");
    // These values are near list values or not numbers at all. Each is refused with the selection
    // message and left as typed.
    for (const char* typed : {"35", "48", "28", "ab", "0"}) {
        FieldExit exit = windSpeedOnExit(typed);
        ASSERT_TRUE(exit.message) << typed;
        EXPECT_EQ(exit.message->text, "基準風速を選択して下さい");
        EXPECT_EQ(exit.text, typed);
    }
}

// The designer field (SekeiE) takes 30 bytes, that is 15 double-byte characters. Sixteen
// characters (32 bytes) are cut to fifteen, and the user is told about the cut.
TEST(ProjectInfoExit, NamesLongerThanTheirFieldAreCutWithAMessage) {
    const std::string sixteen = sj("あいうえおかきくけこさしすせそた"); // 32 bytes
    FieldExit designer = nameFieldOnExit(InfoField::SekeiE, sixteen);
    EXPECT_EQ(designer.text, sj("あいうえおかきくけこさしすせそ"));
    ASSERT_TRUE(designer.message);
    EXPECT_EQ(designer.message->text,
              "設計は全角15文字までです。入りきらない部分を切り捨てました。");
    // Within the width, or a field without such a limit: as typed, nothing said.
    EXPECT_FALSE(nameFieldOnExit(InfoField::TantoE, sj("山田太郎")).message);
    // A 64-byte entry in NoBasyoE raises no message, so not every name field has the 15-character
    // limit.
    EXPECT_FALSE(nameFieldOnExit(InfoField::NoBasyoE, sixteen + sixteen).message);
    // A cut never splits a double-byte character.
    FieldExit odd = nameFieldOnExit(InfoField::Tanto1E, "a" + sixteen);
    EXPECT_EQ(odd.text, "a" + sj("あいうえおかきくけこさしすせそ").substr(0, 28));
}

// Roughness class: a blank, a space or "0" becomes the default "3" without a message. A value
// outside 1 to 4 is shown as typed, together with a two-line message that gives the allowed range.
TEST(ProjectInfoExit, RoughnessDefaultsToThreeAndKeepsToOneToFour) {
    struct Case {
        const char* typed;
        const char* shown;
        bool refused;
    };
    const Case cases[] = {
        {"", "3", false},  {" ", "3", false}, {"0", "3", false}, {"1", "1", false},
        {"4", "4", false}, {"5", "5", true},  {"9", "9", true},  {"-1", "-1", true},
    };
    for (const Case& c : cases) {
        FieldExit exit = roughnessOnExit(c.typed);
        EXPECT_EQ(exit.text, c.shown) << c.typed;
        ASSERT_EQ(exit.message.has_value(), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_EQ(exit.message->text,
                      "地表面粗度区分を入力して下さい\r入力範囲（１，２，３，４）");
        }
    }
}

// In New mode the project name is converted to full width. Half-width katakana keep a voiced mark
// as its own character, so ｶﾞｽ becomes three characters. The folder name equals the converted text
// whenever the duplicate check has run.
TEST(ProjectInfoExit, ProjectNameBecomesFullWidthCutAtSixteen) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"ｶﾞｽ", "カ゛ス"},
        {"AB 1", "ＡＢ　１"},
        {"物件名", "物件名"},
        {"あいうえおかきくけこさしすせそた", "あいうえおかきくけこさしすせそた"},
    };
    TempFolder data;
    for (const Case& c : cases) {
        // The data folder is empty, so no name in these cases can count as a duplicate, and no
        // message comes from that side.
        NameExit exit = projectNameOnExit(sj(c.typed), InfoMode::New, "", data.path());
        EXPECT_EQ(toUtf8(exit.text), c.shown) << c.typed;
        EXPECT_EQ(exit.folderName, exit.text) << c.typed;
        EXPECT_FALSE(exit.message) << c.typed;
    }
    // Past sixteen full-width characters the name is cut, and the user is told.
    const Case cut[] = {
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ", "アイウエオカキクケコサシスセソタ"},
        {"あいうえおかきくけこさしすせそたち", "あいうえおかきくけこさしすせそた"},
        {"abcdefghijklmnopq", "ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐ"},
    };
    for (const Case& c : cut) {
        NameExit exit = projectNameOnExit(sj(c.typed), InfoMode::New, "", data.path());
        EXPECT_EQ(toUtf8(exit.text), c.shown) << c.typed;
        ASSERT_TRUE(exit.message) << c.typed;
        EXPECT_EQ(exit.message->text,
                  "物件名は全角16文字までです。入りきらない部分を切り捨てました。");
    }
}

// The duplicate check looks at the folders in the data folder. A folder named "旧邸.001" makes "旧邸"
// a duplicate, because only the part before the dot is compared.
TEST(ProjectInfoExit, DuplicateCheckByMode) {
    TempFolder data;
    fs::create_directory(utf8Path(data.path(), "旧邸.001"));
    fs::create_directory(utf8Path(data.path(), "本邸"));
    struct Case {
        InfoMode mode;
        const char* stored;
        const char* typed;
        bool checked;
        bool duplicate;
    };
    // An empty name in New mode, and an unchanged name in Change mode, skip the check. A renamed
    // project in Change mode is checked like a new one.
    const Case cases[] = {
        {InfoMode::New, "", "本邸", true, true},
        {InfoMode::New, "", "旧邸", true, true}, // a copy counts as its name
        {InfoMode::New, "", "別邸", true, false},
        {InfoMode::New, "", "", false, false},
        {InfoMode::Change, "本邸", "本邸", false, false}, // unchanged: not checked
        {InfoMode::Change, "本邸", "旧邸", true, true},
        {InfoMode::Change, "本邸", "新邸", true, false},
    };
    for (const Case& c : cases) {
        NameExit exit = projectNameOnExit(sj(c.typed), c.mode, sj(c.stored), data.path());
        // A non-empty folderName is how the result shows that the duplicate check ran.
        EXPECT_EQ(!exit.folderName.empty(), c.checked) << c.typed;
        ASSERT_EQ(exit.message.has_value(), c.duplicate) << c.typed;
        if (c.duplicate) {
            // A duplicate raises a warning with a single Yes button; it does not offer a cancel
            // choice.
            EXPECT_EQ(exit.message->text, "同一の物件データがあります！");
            EXPECT_EQ(exit.message->kind, MessageKind::Warning);
            EXPECT_EQ(exit.message->buttons, Buttons::Yes);
        }
    }
}

// checkInfoFields returns nothing when every field is valid. Otherwise it returns the message for
// the first rule that fails, always as Information with an OK button, together with the field that
// should take focus.
TEST(ProjectInfoOk, ChecksInOrderWithMessageAndFocus) {
    EXPECT_FALSE(checkInfoFields(validFields()));

    struct Case {
        void (*breakIt)(ProjectInfoFields&);
        const char* message;
        InfoField focus;
    };
    // The project number must be exactly four half-width digits, so "012", "00123" and "12AB" all
    // fail. The postal code needs seven digits ("123-45" fails), and factory 0 counts as no
    // factory chosen.
    const Case cases[] = {
        {[](ProjectInfoFields& f) { f.projectNumber = "012"; }, "物件Noを4桁で入力して下さい",
         InfoField::NoE},
        {[](ProjectInfoFields& f) { f.projectNumber = "00123"; }, "物件Noを4桁で入力して下さい",
         InfoField::NoE},
        {[](ProjectInfoFields& f) { f.projectNumber = "12AB"; }, "物件Noを4桁で入力して下さい",
         InfoField::NoE},
        {[](ProjectInfoFields& f) { f.postalCode = "123-45"; }, "郵便番号を７桁で入力して下さい！",
         InfoField::CodeE},
        {[](ProjectInfoFields& f) { f.postalCode = ""; }, "郵便番号を７桁で入力して下さい！",
         InfoField::CodeE},
        {[](ProjectInfoFields& f) { f.projectName = ""; }, "物件名を入力して下さい",
         InfoField::BukenMeiE},
        {[](ProjectInfoFields& f) { f.windSpeed = ""; }, "基準風速を選択して下さい",
         InfoField::CmbVo},
        {[](ProjectInfoFields& f) { f.windSpeed = "35"; }, "基準風速を選択して下さい",
         InfoField::CmbVo},
        {[](ProjectInfoFields& f) { f.buildingHeight = ""; }, "建物高さを入力して下さい",
         InfoField::KaiE},
        {[](ProjectInfoFields& f) { f.buildingHeight = "ab"; }, "建物高さを入力して下さい",
         InfoField::KaiE},
        {[](ProjectInfoFields& f) { f.roughness = ""; }, "地表面粗度区分を入力して下さい",
         InfoField::MensekiE},
        {[](ProjectInfoFields& f) { f.factory = 0; }, "工場を選択して下さい", InfoField::KojoCmb},
    };
    for (const Case& c : cases) {
        ProjectInfoFields f = validFields();
        c.breakIt(f);
        auto check = checkInfoFields(f);
        ASSERT_TRUE(check) << c.message;
        EXPECT_EQ(check->message.text, c.message);
        EXPECT_EQ(check->message.kind, MessageKind::Information);
        EXPECT_EQ(check->message.buttons, Buttons::Ok);
        EXPECT_EQ(check->focus, c.focus) << c.message;
    }

    // With everything wrong, the order decides: each fix brings the next message.
    ProjectInfoFields f;
    const InfoField order[] = {InfoField::NoE,    InfoField::CodeE, InfoField::BukenMeiE,
                               InfoField::CmbVo,  InfoField::KaiE,  InfoField::MensekiE,
                               InfoField::KojoCmb};
    ProjectInfoFields good = validFields();
    for (InfoField expected : order) {
        auto check = checkInfoFields(f);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->focus, expected);
        switch (expected) {
        case InfoField::NoE:
            f.projectNumber = good.projectNumber;
            break;
        case InfoField::CodeE:
            f.postalCode = good.postalCode;
            break;
        case InfoField::BukenMeiE:
            f.projectName = good.projectName;
            break;
        case InfoField::CmbVo:
            f.windSpeed = good.windSpeed;
            break;
        case InfoField::KaiE:
            f.buildingHeight = good.buildingHeight;
            break;
        case InfoField::MensekiE:
            f.roughness = good.roughness;
            break;
        // The only field left in the order is KojoCmb, so the default branch restores the factory.
        default:
            f.factory = good.factory;
            break;
        }
    }
    EXPECT_FALSE(checkInfoFields(f));
}

// OK does not convert full-width digits; only leaving the field does. Full-width "１２３４" therefore
// passes after the exit conversion and fails when it is stored directly.
TEST(ProjectInfoOk, ProjectNumberIsFourHalfWidthDigits) {
    // Typed full-width digits become half-width when the field is left; OK takes those.
    ProjectInfoFields f = validFields();
    f.projectNumber = projectNumberOnExit(sj("１２３４")).text;
    EXPECT_FALSE(checkInfoFields(f));
    f.projectNumber = sj("１２３４");
    EXPECT_TRUE(checkInfoFields(f));
}

// infoFieldsOf reads the opening values from the project header and the provenance. A blank
// submission date is replaced by the given day in yymmdd form: 2026-03-07 gives "260307".
TEST(ProjectInfoOpen, FieldsFromTheHeader) {
    Project project;
    ProjectHeader& h = project.header();
    h.projectName = sj("テスト邸");
    h.buildingHeight = "12";
    h.autoLoadCalculation = "1";
    project.provenance().identifier = "00-11-22-33-44-55-+c9c75";
    const tavel::base::DateTime today{2026, 3, 7, 10, 0, 0};

    ProjectInfoFields f = infoFieldsOf(project, today);
    EXPECT_EQ(f.submissionDate, "260307"); // blank date: today
    EXPECT_EQ(f.projectName, h.projectName);
    EXPECT_EQ(f.buildingHeight, "12");
    EXPECT_TRUE(f.autoLoadCalculation);
    EXPECT_EQ(f.identifier, "00-11-22-33-44-55-+c9c75");

    struct Case {
        const char* stored;
        const char* date;
    };
    // A stored date that starts with spaces is replaced by today, like an empty one. A short date
    // such as "2" is kept as it is.
    const Case dates[] = {{"  0101", "260307"}, {"251231", "251231"}, {"2", "2"}, {"", "260307"}};
    for (const Case& c : dates) {
        h.submissionDate = c.stored;
        EXPECT_EQ(infoFieldsOf(project, today).submissionDate, c.date) << c.stored;
    }

    struct FactoryCase {
        const char* headerName;
        int current;
        int selected;
    };
    // The header's factory name selects the factory whose stored name matches it exactly; a
    // trailing space breaks the match and gives 0. With no name, the current factory is used when
    // it is in range (4 is kept), and otherwise 1 is used (for 0 and 9).
    const FactoryCase factories[] = {
        {"ミヤビ", 2, 3}, {"ミヤビ ", 2, 0}, {"", 4, 4}, {"", 0, 1}, {"", 9, 1},
    };
    for (const FactoryCase& c : factories) {
        h.factoryName = sj(c.headerName);
        project.setCurrentFactory(c.current);
        EXPECT_EQ(infoFieldsOf(project, today).factory, c.selected) << c.headerName << c.current;
    }
    h.autoLoadCalculation = "0";
    EXPECT_FALSE(infoFieldsOf(project, today).autoLoadCalculation);
}

// storeInfoFields writes the fields into the header and cuts each one to the width of its slot.
// Header bytes that the form does not own are left alone; the reserved byte set to 0x5A beforehand
// checks this.
TEST(ProjectInfoStore, CutsEachFieldToItsWidth) {
    Project project;
    project.header().reserved[0] = 0x5A;
    ProjectInfoFields f = validFields();
    f.submissionDate = "26/12/09";
    // 61 ASCII bytes plus 20 double-byte characters make 101 bytes. 61 + 19 × 2 = 99 fits into
    // 100, and the 20th character would reach byte 101, so 99 bytes are stored.
    f.author = std::string(61, 'a') + sj("あいうえおかきくけこさしすせそたちつてと"); // 101 bytes
    f.designerName = sj("設計事務所設計事務所設計事務所設計事務所");
    f.telephone = "03-1234-5678";
    f.factory = 3;
    f.autoLoadCalculation = false;
    f.identifier = "AA-BB-CC-DD-EE-FF-012345";
    storeInfoFields(f, project);

    const ProjectHeader& h = project.header();
    // The slashes are removed from the typed date, so "26/12/09" is stored as "261209".
    EXPECT_EQ(h.submissionDate, "261209");
    EXPECT_EQ(h.projectNumber, "0012");
    EXPECT_EQ(h.projectName, sj("テスト邸"));
    EXPECT_EQ(h.author.size(), 99u); // the 20th character would end past byte 100
    EXPECT_EQ(h.designerName, sj("設計事務所設計事務所設計事務所")); // 30 bytes
    EXPECT_EQ(h.telephone, "03-1234-5678");
    // Factory 3 is stored as its name rather than its number; this is the name that the opening
    // test maps back to 3.
    EXPECT_EQ(h.factoryName, sj("ミヤビ"));
    EXPECT_EQ(h.autoLoadCalculation, "0");
    EXPECT_EQ(h.reserved[0], 0x5A);
    EXPECT_EQ(project.provenance().identifier, "AA-BB-CC-DD-EE-FF-012345");

    f.autoLoadCalculation = true;
    // Sixteen characters plus "x" make 33 bytes. Fifteen characters fill the 30-byte designer slot
    // exactly, and neither the 16th character nor the x is stored.
    f.designerName = sj("あいうえおかきくけこさしすせそた") + "x"; // 33 bytes
    storeInfoFields(f, project);
    EXPECT_EQ(h.autoLoadCalculation, "1");
    EXPECT_EQ(h.designerName, sj("あいうえおかきくけこさしすせそ")); // never half a character
}

// BDairi.dat holds four leading bytes, then a length byte, then the dealer name, padded to 255
// bytes. A missing file gives an empty name.
TEST(ProjectInfoOpen, DealerNameFromBDairi) {
    TempFolder folder;
    EXPECT_EQ(readDealerName(folder.path()), "");
    std::string name = sj("代理店Ａ");
    std::string bytes = std::string("\x01\x00\x00\x00", 4) + static_cast<char>(name.size()) + name;
    bytes.resize(255, '\0');
    std::ofstream(folder / "BDairi.dat", std::ios::binary) << bytes;
    EXPECT_EQ(readDealerName(folder.path()), name);

    // A length byte longer than the file gives what is there.
    std::ofstream(folder / "BDairi.dat", std::ios::binary | std::ios::trunc)
        << std::string("\0\0\0\0\xFF", 5) + "ab";
    EXPECT_EQ(readDealerName(folder.path()), "ab");
    std::ofstream(folder / "BDairi.dat", std::ios::binary | std::ios::trunc) << "abc";
    EXPECT_EQ(readDealerName(folder.path()), "");
}

// An empty lookup counts as cancelled: a message is given, focus goes to TelbanE and no field
// changes.
TEST(ProjectInfoLookup, AddressFillsWindPostalCodeAndPlace) {
    ProjectInfoFields f = validFields();
    LookupOutcome cancelled = applyAddressLookup({}, f);
    ASSERT_TRUE(cancelled.message);
    EXPECT_EQ(cancelled.message->text, "検索はキャンセルされました！");
    EXPECT_EQ(cancelled.focus, InfoField::TelbanE);
    EXPECT_EQ(f, validFields());

    // Padded values are trimmed. The wind speed keeps only its number, so " 34m/s" becomes "34",
    // and the delivery place joins prefecture, city and street.
    AddressLookup found{" 100-0001 ", sj("東京都"), sj("千代田区"), sj("千代田１ "), " 34m/s"};
    LookupOutcome done = applyAddressLookup(found, f);
    EXPECT_FALSE(done.message);
    EXPECT_EQ(done.focus, InfoField::TelbanE);
    EXPECT_EQ(f.windSpeed, "34");
    EXPECT_EQ(f.postalCode, "100-0001");
    EXPECT_EQ(f.deliveryPlace, sj("東京都千代田区千代田１"));

    // Prefecture and city together keep at most 80 bytes before the street.
    found.prefecture = std::string(50, 'p');
    found.city = sj("市") + std::string(40, 'c');
    found.street = "S";
    applyAddressLookup(found, f);
    EXPECT_EQ(f.deliveryPlace, std::string(50, 'p') + sj("市") + std::string(28, 'c') + "S");
}

// The postal code goes to the lookup unless its first three characters are all blank. "12 -"
// passes, and "   -4567" gives an empty string.
TEST(ProjectInfoLookup, PostalCodeGoesInOnlyWithItsFirstThreeCharacters) {
    EXPECT_EQ(postalCodeForLookup("123-4567"), "123-4567");
    EXPECT_EQ(postalCodeForLookup("12 -"), "12 -");
    EXPECT_EQ(postalCodeForLookup("   -4567"), "");
    EXPECT_EQ(postalCodeForLookup(""), "");
}

// An empty code means the lookup was cancelled, and the fields stay as they were. Kind 1 fills the
// designer and moves focus to MotoE; kind 2 fills the contractor and moves focus to KojiE.
TEST(ProjectInfoLookup, DesignerAndContractor) {
    ProjectInfoFields f = validFields();
    LookupOutcome cancelled = applyPartyLookup(1, "", sj("名前"), f);
    ASSERT_TRUE(cancelled.message);
    EXPECT_EQ(cancelled.message->text, "検索はキャンセルされました！");
    EXPECT_EQ(f, validFields());

    EXPECT_EQ(applyPartyLookup(1, "12345", sj("設計社"), f).focus, InfoField::MotoE);
    EXPECT_EQ(f.designerCode, "12345");
    EXPECT_EQ(f.designerName, sj("設計社"));
    EXPECT_EQ(applyPartyLookup(2, "54321", sj("元請社"), f).focus, InfoField::KojiE);
    EXPECT_EQ(f.contractorCode, "54321");
    EXPECT_EQ(f.contractorName, sj("元請社"));
}

// The whole trimmed text must parse as a number, and a sign or an exponent is allowed. Any
// leftover character is an error, and the error text quotes the input in single quotes.
TEST(ProjectInfoLookup, RoughnessFromHeight) {
    EXPECT_DOUBLE_EQ(*buildingHeightForRoughness("12"), 12);
    EXPECT_DOUBLE_EQ(*buildingHeightForRoughness(" -1.5 "), -1.5);
    EXPECT_DOUBLE_EQ(*buildingHeightForRoughness("1e1"), 10);
    for (const char* bad : {"", "1a", "1.2.3", "e5", "."}) {
        auto height = buildingHeightForRoughness(bad);
        ASSERT_FALSE(height.ok()) << bad;
        EXPECT_NE(height.error().find(std::string("'") + bad + "'"), std::string::npos);
    }

    ProjectInfoFields f = validFields();
    // A lookup that is not confirmed keeps the roughness. Both outcomes move focus to MensekiE.
    EXPECT_EQ(applyRoughnessLookup(false, "1", f).focus, InfoField::MensekiE);
    EXPECT_EQ(f.roughness, "3");
    applyRoughnessLookup(true, "2", f);
    EXPECT_EQ(f.roughness, "2");
}

TEST(ProjectInfoLookup, JobfileCase) {
    TempFolder folder;
    fs::path ini = folder / "Jobfile.Ini";
    // The file is written in binary mode, so its CRLF line ends reach the reader unchanged.
    std::ofstream(ini, std::ios::binary)
        << sj("[選択案件]\r\n件名=ジョブ邸\r\nＩＤ=AA-BB-CC-DD-EE-FF-abcdef\r\n〒=123-4567\r\n"
              "住所=大阪府\r\n風速=34\r\n設計Code=11111\r\n設計=設計社\r\n元請Code=22222\r\n"
              "元請=元請社\r\n構造=2\r\n用途=05\r\n");
    // The lookup matches names without regard to case, so "jobfile.ini" finds Jobfile.Ini. A name
    // with no matching file gives an empty result.
    EXPECT_EQ(findFileIgnoringCase(folder.path(), "jobfile.ini"), ini);
    EXPECT_FALSE(findFileIgnoringCase(folder.path(), "Jobfile.exe"));

    JobfileCase c = readJobfileCase(ini);
    ProjectInfoFields f = validFields();
    EXPECT_EQ(applyJobfileCase(c, f).focus, InfoField::BukenMeiE);
    EXPECT_EQ(f.projectName, sj("ジョブ邸"));
    EXPECT_EQ(f.identifier, "AA-BB-CC-DD-EE-FF-abcdef");
    EXPECT_EQ(f.postalCode, "123-4567");
    EXPECT_EQ(f.deliveryPlace, sj("大阪府"));
    EXPECT_EQ(f.windSpeed, "34");
    EXPECT_EQ(f.designerCode, "11111");
    EXPECT_EQ(f.designerName, sj("設計社"));
    EXPECT_EQ(f.contractorCode, "22222");
    EXPECT_EQ(f.contractorName, sj("元請社"));
    EXPECT_EQ(f.structureCode, "2");
    EXPECT_EQ(f.useCode, "05");

    // No case name: nothing changes.
    ProjectInfoFields g = validFields();
    // Without a case name nothing is copied into the fields, although focus still goes to
    // BukenMeiE.
    EXPECT_EQ(applyJobfileCase(readJobfileCase(folder / "missing.ini"), g).focus,
              InfoField::BukenMeiE);
    EXPECT_EQ(g, validFields());
}

// An item's code is not its position in the list: structure item 6 has code "8", and use item 10
// has code "12". The last use item ends with a tab.
TEST(ProjectInfoLists, ItemsAndTheirCodes) {
    EXPECT_EQ(windSpeedItems().size(), 9u);
    EXPECT_EQ(structureItems().size(), 8u);
    EXPECT_EQ(useItems().size(), 16u);
    EXPECT_EQ(structureCodeOfItem(sj(structureItems()[6])), "8");
    EXPECT_EQ(useCodeOfItem(sj(useItems()[10])), "12");
    EXPECT_EQ(useItems()[15].back(), '\t');
}

// Enter moves through 23 fields from TDayE back to TDayE. KojoCmb is not in the cycle, but it
// still has a name.
TEST(ProjectInfoEnter, CycleRunsThroughTheFieldsAndBack) {
    InfoField f = InfoField::TDayE;
    std::string names;
    do {
        names += std::string(infoFieldName(f)) + " ";
        f = nextInEnterCycle(f);
    } while (f != InfoField::TDayE);
    EXPECT_EQ(names, "TDayE SakuseiE NoE BukenMeiE BukenMei1E CodeE NoBasyoE CmbVo TelbanE "
                     "FaxCodeE SekeiCodeE SekeiE MotoCodeE MotoE KojiCodeE KojiE TantoE Tanto1E "
                     "eKozo eYoto TaikaE KaiE MensekiE ");
    EXPECT_EQ(infoFieldName(InfoField::KojoCmb), "KojoCmb");
}

TEST(ProjectInfoLookup, AddressBookChoiceByKind) {
    struct Case {
        int kind;
        // A pointer to a member lets each case pick which field it checks after the choice has
        // been applied.
        std::string ProjectInfoFields::*field;
        const char* value;
        InfoField focus;
    };
    const Case cases[] = {
        {1, &ProjectInfoFields::author, "名前", InfoField::NoE},
        {4, &ProjectInfoFields::builderName, "名前", InfoField::TantoE},
        {4, &ProjectInfoFields::builderCode, "C1", InfoField::TantoE},
        {5, &ProjectInfoFields::personInCharge, "名前", InfoField::Tanto1E},
        {6, &ProjectInfoFields::fireResistance, "C1", InfoField::KaiE},
    };
    for (const Case& c : cases) {
        ProjectInfoFields f;
        // Kind 1 fills the author; kind 4 fills the builder's name and code; kind 5 fills the
        // person in charge; kind 6 puts the code into fireResistance. Each kind moves focus to its
        // own field.
        EXPECT_EQ(applyAddressBookChoice(c.kind, "C1", sj("名前"), f).focus, c.focus);
        EXPECT_EQ(f.*c.field, sj(c.value)) << c.kind;
    }
    ProjectInfoFields f;
    // Kind 2 returns no focus and leaves every field at its default.
    EXPECT_FALSE(applyAddressBookChoice(2, "C1", "x", f).focus);
    EXPECT_EQ(f, ProjectInfoFields{});
}
