#include "config/ConfigurationCodec.h"
#include "processing/FilterLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace vekora::config;

namespace {

// The bytes of a version-401 file, spelled out field by field so that the layout is
// pinned independently of the writer. Each field has a name so a test can replace it.
std::string i32(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
}
std::string f64(double value) {
    std::uint64_t u = 0;
    std::memcpy(&u, &value, sizeof u);
    std::string bytes;
    for (int i = 0; i < 8; ++i) {
        bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    return bytes;
}
std::string str(const std::string& text) {
    return static_cast<char>(text.size()) + text;
} // below 255 only

struct Field {
    std::string name;
    std::string bytes;
};

std::vector<Field> goldenNewBalanceConfiguration() {
    std::vector<Field> f = {
        {"mark", "0191"},
        {"mode", i32(0)},
        {"family", i32(5)},
        {"outputKind", i32(0)},
        {"meterModel", i32(0)},
        {"printMode", i32(1035)},
        {"analyzerModel", i32(0)},
        {"ti.flags", i32(0)},
        {"ti.intervalHours", i32(0)},
        {"ti.intervalMinutes", i32(0)},
        {"ti.intervalSeconds", i32(1)},
        {"ti.delayOn", i32(0)},
        {"ti.delayHours", i32(0)},
        {"ti.delayMinutes", i32(0)},
        {"ti.delaySeconds", i32(0)},
        {"ti.limitOn", i32(0)},
        {"ti.limitMode", i32(1034)},
        {"ti.count", i32(1)},
        {"ti.fromHours", i32(0)},
        {"ti.fromMinutes", i32(0)},
        {"ti.fromSeconds", i32(0)},
        {"ti.toHours", i32(0)},
        {"ti.toMinutes", i32(0)},
        {"ti.toSeconds", i32(0)},
        {"out.modifyRecord", i32(0)},
        {"out.beep", i32(0)},
        {"out.addCarriageReturn", i32(1)},
        {"out.displayInWindow", i32(1)},
        {"out.transferToWindow", i32(1)},
        {"out.transferToFile", i32(0)},
        {"out.transferFileName", str("")},
        {"serial.port", i32(0)},
        {"serial.baud", i32(4)},
        {"serial.dataBits", i32(1)},
        {"serial.parity", i32(0)},
        {"serial.stopBits", i32(0)},
        {"serial.xonXoff", i32(1)},
        {"cmd.hotkey", i32(0x2C)},
        {"cmd.group", i32(-1)},
        {"cmd.position", i32(-1)},
        {"cmd.userCommands", str("")},
    };
    for (int i = 0; i < 10; ++i) {
        f.push_back({"cmd.slotGroup" + std::to_string(i), i32(-1)});
    }
    for (int i = 0; i < 10; ++i) {
        f.push_back({"cmd.slotPosition" + std::to_string(i), i32(-1)});
    }
    const std::vector<Field> balance = {
        {"fmt.filter", i32(0)},           {"fmt.header", i32(0)},
        {"fmt.macro1", i32(0)},           {"fmt.value", i32(1)},
        {"fmt.macro2", i32(1)},           {"fmt.unit", i32(1)},
        {"fmt.macro3", i32(0)},           {"flt.filterModifiedValue", i32(0)},
        {"flt.acceptedValuesOn", i32(0)}, {"flt.acceptedValuesText", str("")},
        {"flt.discardNearZero", i32(0)},  {"flt.dropDynamic", i32(0)},
        {"flt.dropTareAnswer", i32(1)},   {"flt.dropSwitchOn", i32(1)},
        {"flt.dropErrors", i32(0)},       {"flt.dropEmptyLines", i32(0)},
        {"flt.ignoreOn", i32(0)},         {"flt.ignoreText", str("")},
    };
    f.insert(f.end(), balance.begin(), balance.end());
    for (int i = 0; i < 8; ++i) {
        f.push_back({"flt.used" + std::to_string(i), i32(0)});
        f.push_back({"flt.isRange" + std::to_string(i), i32(0)});
    }
    for (int i = 0; i < 8; ++i) {
        f.push_back({"flt.low" + std::to_string(i), f64(0.0)});
        f.push_back({"flt.high" + std::to_string(i), f64(0.0)});
    }
    const std::vector<Field> rest = {
        {"val.modify", i32(0)},
        {"val.decimalsIndex", i32(0)},
        {"val.roundingIndex", i32(0)},
        {"val.characterCount", i32(0)},
        {"val.alignRight", i32(0)},
        {"val.decimalComma", i32(0)},
        {"val.addend", f64(0.0)},
        {"val.factor", f64(1.0)},
        {"val.divideByFactor", i32(0)},
        {"unit.useUserUnit", i32(0)},
        {"unit.modifyUnit", i32(0)},
        {"unit.userUnitText", str("")},
        {"unit.alignRight", i32(0)},
        {"unit.characterCount", i32(0)},
        {"macro1", str("")},
        {"macro2", str("[Tab]")},
        {"macro3", str("")},
        {"blk.header", i32(0)},
        {"blk.id", i32(0)},
        {"blk.value", i32(0)},
        {"blk.unit", i32(0)},
        {"blk.separatorTabOn", i32(1)},
        {"blk.separator", str("[Tab]")},
        {"blk.second", str("[Down][Home]")},
        {"blk.down", str("[Down]")},
        {"blk.left", str("[Left]")},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

std::string join(const std::vector<Field>& fields) {
    std::string bytes;
    for (const Field& field : fields) {
        bytes += field.bytes;
    }
    return bytes;
}

std::string goldenWith(const std::string& name, const std::string& bytes) {
    std::vector<Field> fields = goldenNewBalanceConfiguration();
    bool found = false;
    for (Field& field : fields) {
        if (field.name == name) {
            field.bytes = bytes;
            found = true;
        }
    }
    EXPECT_TRUE(found) << name;
    return join(fields);
}

// A file followed by zero bytes up to the given size.
std::string padded(std::string bytes, std::size_t size) {
    bytes.resize(size, '\0');
    return bytes;
}

Configuration sentinel() {
    Configuration c = Configuration::makeNew(2);
    c.processing.macro1Text = "untouched";
    return c;
}

} // namespace

TEST(ConfigurationCodec, NewConfigurationIsWrittenByteForByteAsTheGoldenLayout) {
    const VekWriteResult written = WriteConfiguration(Configuration::makeNew(5));
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_EQ(written.bytes, join(goldenNewBalanceConfiguration()));

    Configuration loaded = sentinel();
    const VekReadResult read = ReadConfiguration(join(goldenNewBalanceConfiguration()), loaded);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.version, 401);
    EXPECT_EQ(loaded, Configuration::makeNew(5));
    EXPECT_EQ(loaded.serial.text, "COM1,9600,1,8,N");
}

TEST(ConfigurationCodec, EveryFieldSurvivesARoundTrip) {
    Configuration c = Configuration::makeNew(3);
    c.timeInterval = {1, 2, 3, 4, 1, 5, 6, 7, 1, 1035, 300, 8, 9, 10, 23, 59, 58};
    c.processing.outputOptions = {1, 1, 0, 0, 0, 1, "C:\\data\\out.txt"};
    c.serial = vekora::link::MakeSerialSettings(7, 2, 0, 2, 1, 0);
    c.commandBar.hotkey = 0x74;
    c.commandBar.currentGroup = 3;
    c.commandBar.currentPosition = 1;
    c.commandBar.setUserCommandList({"SI", std::string(300, 'X'), "\xE4\xF6\xFC"});
    c.commandBar.slotGroups[0] = 1;
    c.commandBar.slotPositions[0] = 9;
    auto& p = c.processing;
    p.formatFields = {1, 1, 0, 1, 0, 1, 1};
    p.filterSettings.acceptedValuesOn = 1;
    p.filterSettings.acceptedValuesText = "27..11; 36.7";
    p.filterSettings.acceptedSlots[0] = {1, 1, 11.0, 27.0};
    p.filterSettings.acceptedSlots[1] = {1, 0, 36.7, 0.0};
    p.filterSettings.dropEmptyLines = 1;
    p.filterSettings.ignoreOn = 1;
    p.filterSettings.ignoreText = "ES;OK ";
    p.valueFormat = {1, 2, 4, 10, 1, 1, -0.125, 2.5e-7, 1};
    p.unitFormat = {1, 1, "kg/m3", 1, 16};
    p.macro1Text = "%H:%M[Tab]";
    p.macro3Text = std::string(70000, 'm'); // 32-bit length prefix
    p.blockFormat = {1, 0, 1, 0, 0, "[Right]", "", "[Up]", std::string(255, 'L')};

    const VekWriteResult written = WriteConfiguration(c);
    ASSERT_TRUE(written.ok) << written.error;
    Configuration loaded;
    ASSERT_TRUE(ReadConfiguration(written.bytes, loaded).ok);
    c.serial.rebuildText();
    vekora::processing::ParseIgnorePrefixes(c.processing.filterSettings);
    c.timeInterval.flags &= ~TimeIntervalSettings::kIntervalLockedBit; // cleared by every load
    EXPECT_EQ(loaded, c);
    EXPECT_EQ(loaded.processing.filterSettings.ignorePrefixCount, 2);
    EXPECT_EQ(loaded.timeInterval.flags, 1);
}

TEST(ConfigurationCodec, GenericAndHiddenModesRoundTrip) {
    Configuration generic = Configuration::makeNew();
    generic.transmitter.TransmitterMode = 1;
    generic.generic.identification = "ID";
    generic.generic.identificationPosition = 3;
    generic.generic.setDecimalComma(true);
    generic.generic.outputOptions.transferFileName = "g.txt";
    generic.generic.inputSeparatorText = ";";
    Configuration loaded;
    ASSERT_TRUE(ReadConfiguration(WriteConfiguration(generic).bytes, loaded).ok);
    EXPECT_EQ(loaded.generic, generic.generic);

    // Modes 2 and 3 are refused by files, but their blocks have a fixed shape.
    VekReadOptions all;
    all.acceptAllTransmitterModes = true;
    for (int mode : {2, 3}) {
        Configuration c = Configuration::makeNew();
        c.transmitter.TransmitterMode = mode;
        c.instruments[13].macro2Text = "second";
        c.instruments[9].macroText = "nine";
        c.dryer.hostFormat.hostMacroText = "host";
        c.dryer.journalFormat.journalEndMacroText = "end";
        EXPECT_FALSE(WriteConfiguration(c).ok);
        const VekWriteResult written = WriteConfiguration(c, all);
        ASSERT_TRUE(written.ok);
        Configuration back;
        EXPECT_FALSE(ReadConfiguration(written.bytes, back).ok);
        ASSERT_TRUE(ReadConfiguration(written.bytes, back, all).ok);
        if (mode == 2) {
            EXPECT_TRUE(back.instruments == c.instruments);
        } else {
            EXPECT_TRUE(back.dryer == c.dryer);
        }
    }
}

TEST(ConfigurationCodec, VersionIsDetectedFromSizeAndMark) {
    std::string legacy220(1348, 'x');
    legacy220.replace(0, 10, "00D2ABC\b\b\b");
    std::string current1348 = join(goldenNewBalanceConfiguration());
    current1348.resize(1348, '\0');
    const std::pair<std::string, int> cases[] = {
        {"0191", 401},
        {"0190", 400},
        {"012E", 302},
        {"012D", 300},
        {"012C", 250},
        {"0192", 0},
        {"012F", 0},
        {"1191", 0},
        {"019", 0},
        {legacy220, 220},
        {std::string(1109, '\0'), 200},
        {current1348, 0},
    };
    for (const auto& [bytes, version] : cases) {
        EXPECT_EQ(DetectVekVersion(bytes), version) << bytes.substr(0, 4);
    }
}

TEST(ConfigurationCodec, RefusedFilesLeaveTheTargetUntouched) {
    std::string legacy220(1348, 'x');
    legacy220.replace(0, 10, "00D2ABC\b\b\b");
    const std::pair<const char*, std::string> cases[] = {
        {"unknown mark", goldenWith("mark", "0192")},
        {"legacy 200", std::string(1109, '\0')},
        {"legacy 220", legacy220},
        {"legacy 250", "012C" + join(goldenNewBalanceConfiguration()).substr(4)},
        {"current file padded to 1109 bytes", padded(join(goldenNewBalanceConfiguration()), 1109)},
        {"current file padded to 1348 bytes", padded(join(goldenNewBalanceConfiguration()), 1348)},
        {"mode 2", goldenWith("mode", i32(2))},
        {"mode 3", goldenWith("mode", i32(3))},
        {"mode -1", goldenWith("mode", i32(-1))},
        {"family 8", goldenWith("family", i32(8))},
        {"output kind 3", goldenWith("outputKind", i32(3))},
        {"meter model 15", goldenWith("meterModel", i32(15))},
        {"print mode 1036", goldenWith("printMode", i32(1036))},
        {"analyzer model 5", goldenWith("analyzerModel", i32(5))},
        {"output option 2", goldenWith("out.beep", i32(2))},
        {"baud index 6", goldenWith("serial.baud", i32(6))},
        {"parity 3", goldenWith("serial.parity", i32(3))},
        {"group 7", goldenWith("cmd.group", i32(7))},
        {"group 0", goldenWith("cmd.group", i32(0))},
        {"flags 4", goldenWith("ti.flags", i32(4))},
        {"interval hours 100", goldenWith("ti.intervalHours", i32(100))},
        {"interval minutes 60", goldenWith("ti.intervalMinutes", i32(60))},
        {"delay seconds -1", goldenWith("ti.delaySeconds", i32(-1))},
        {"from hours 24", goldenWith("ti.fromHours", i32(24))},
        {"to seconds 60", goldenWith("ti.toSeconds", i32(60))},
        {"count 0", goldenWith("ti.count", i32(0))},
        {"count 32768", goldenWith("ti.count", i32(32768))},
        {"limit mode 1036", goldenWith("ti.limitMode", i32(1036))},
        {"format flag 2", goldenWith("fmt.value", i32(2))},
        {"decimals 8", goldenWith("val.decimalsIndex", i32(8))},
        {"rounding 15", goldenWith("val.roundingIndex", i32(15))},
        {"rounding -1", goldenWith("val.roundingIndex", i32(-1))},
        {"characters 17", goldenWith("val.characterCount", i32(17))},
        {"factor NaN", goldenWith("val.factor", f64(std::nan("")))},
        {"slot flag 5", goldenWith("flt.used3", i32(5))},
        {"block flag 2", goldenWith("blk.separatorTabOn", i32(2))},
        {"wide string", goldenWith("macro1", std::string("\xFF\xFE\xFF", 3))},
        {"length past end", goldenWith("macro3", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7))},
        {"length 0xFFFFFFFF", goldenWith("macro3", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7))},
    };
    for (const auto& [what, bytes] : cases) {
        Configuration target = sentinel();
        const VekReadResult read = ReadConfiguration(bytes, target);
        EXPECT_FALSE(read.ok) << what;
        EXPECT_FALSE(read.error.empty()) << what;
        EXPECT_EQ(target, sentinel()) << what;
    }
}

TEST(ConfigurationCodec, EveryTruncationIsRefusedExceptTheEmptyFile) {
    const std::string golden = join(goldenNewBalanceConfiguration());
    for (std::size_t size = 1; size < golden.size(); ++size) {
        Configuration target = sentinel();
        EXPECT_FALSE(ReadConfiguration(golden.substr(0, size), target).ok) << size;
        EXPECT_EQ(target, sentinel()) << size;
    }
    Configuration target = sentinel();
    const VekReadResult empty = ReadConfiguration("", target, {}, 6);
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.emptyFile);
    EXPECT_EQ(target, Configuration::makeNew(6));
}

TEST(ConfigurationCodec, LoadingNormalizesCommandSlotsAndClearsTheIntervalLock) {
    std::vector<Field> fields = goldenNewBalanceConfiguration();
    for (Field& field : fields) {
        if (field.name == "cmd.slotGroup0") {
            field.bytes = i32(-7);
        } else if (field.name == "cmd.slotGroup1") {
            field.bytes = i32(3);
        } else if (field.name == "cmd.slotPosition1") {
            field.bytes = i32(2);
        } else if (field.name == "cmd.position") {
            field.bytes = i32(-20);
        } else if (field.name == "ti.flags") {
            field.bytes = i32(3);
        }
    }
    Configuration loaded;
    ASSERT_TRUE(ReadConfiguration(join(fields), loaded).ok);
    EXPECT_EQ(loaded.commandBar.slotGroups[0], -1);
    EXPECT_EQ(loaded.commandBar.slotGroups[1], 3);
    EXPECT_EQ(loaded.commandBar.slotPositions[1], 2);
    EXPECT_EQ(loaded.commandBar.currentPosition, -1);
    EXPECT_EQ(loaded.timeInterval.flags, 1);
}

TEST(ConfigurationCodec, BytesAfterTheLastBlockAreIgnored) {
    Configuration loaded = sentinel();
    const VekReadResult read =
        ReadConfiguration(join(goldenNewBalanceConfiguration()) + "trailing garbage", loaded);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(loaded, Configuration::makeNew(5));
}

TEST(ConfigurationCodec, AConfigurationThatWouldHaveALegacySizeStillOpensAgain) {
    const std::size_t baseSize = WriteConfiguration(Configuration::makeNew()).bytes.size();
    for (const std::size_t legacySize : {std::size_t{1109}, std::size_t{1348}}) {
        Configuration c = Configuration::makeNew();
        // A text of 255 bytes or more takes two more bytes for its length.
        c.commandBar.userCommands = std::string(legacySize - baseSize - 2, 'c');
        const VekWriteResult written = WriteConfiguration(c);
        ASSERT_TRUE(written.ok) << written.error;
        EXPECT_EQ(written.bytes.size(), legacySize + 1);
        Configuration loaded;
        const VekReadResult read = ReadConfiguration(written.bytes, loaded);
        ASSERT_TRUE(read.ok) << legacySize << ": " << read.error;
        EXPECT_EQ(read.version, 401);
        EXPECT_EQ(loaded, c);
    }
}
