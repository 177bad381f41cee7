#include "output/KeyQueueBuilder.h"

#include "output/KeyTokenTable.h"

#include <cstdio>

namespace vekora::output {

KeyEventQueue KeyQueueBuilder::build(std::string_view text) {
    queue_.clear();
    shiftLatch_ = false;
    ctrlLatch_ = false;
    previousAnswer_ = 0;

    text = text.substr(0, text.find('\0'));
    std::size_t position = 0;
    while (position < text.size()) {
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte != '[') {
            typeCharacter(byte);
            ++position;
            continue;
        }
        const std::size_t close = text.find(']', position + 1);
        const auto token =
            close == std::string_view::npos
                ? std::nullopt
                : KeyTokenTable::find(text.substr(position + 1, close - position - 1));
        if (!token) {
            // Not a token: the bracket is typed and the rest follows as ordinary text.
            typeLiteralBracket();
            ++position;
            continue;
        }
        typeToken(*token);
        position = close + 1;
    }
    if (ctrlLatch_) {
        release(vk::kControl);
    }
    if (shiftLatch_) {
        release(vk::kShift);
    }
    ctrlLatch_ = shiftLatch_ = false;
    return std::move(queue_);
}

void KeyQueueBuilder::typeToken(std::uint16_t virtualKey) {
    if (virtualKey == vk::kShift || virtualKey == vk::kControl) {
        bool& latch = virtualKey == vk::kShift ? shiftLatch_ : ctrlLatch_;
        if (latch) {
            release(virtualKey);
        } else {
            press(virtualKey);
        }
        latch = !latch;
        return;
    }
    press(virtualKey);
    release(vk::kNone);
    releaseLatches();
}

namespace {
// The positions of 0x80..0x9F that hold characters in code page 1252.
bool isCp1252Extra(unsigned char byte) {
    return byte == 0x80 || (byte >= 0x82 && byte <= 0x8C) || byte == 0x8E ||
           (byte >= 0x91 && byte <= 0x9C) || byte == 0x9E || byte == 0x9F;
}
} // namespace

void KeyQueueBuilder::typeCharacter(unsigned char byte) {
    const std::int16_t answer = layout_.keyFor(byte);
    if (answer != kNoKey) {
        typeKey(answer, answer == previousAnswer_);
        previousAnswer_ = answer;
        return;
    }
    typeByAltNumber(byte);
    if (!isCp1252Extra(byte)) {
        // Any other character without a key still counts as a typed key: it ends the
        // one-shot modifiers and is the previous character (equal to none that has a key).
        previousAnswer_ = answer;
        releaseLatches();
    }
}

// A "[" that starts no token. It neither takes part in the comparison with the previous
// character nor changes it.
void KeyQueueBuilder::typeLiteralBracket() {
    const std::int16_t answer = layout_.keyFor('[');
    if (answer == kNoKey) {
        typeByAltNumber('[');
        releaseLatches();
        return;
    }
    typeKey(answer, false);
}

// Ctrl+Alt stands for AltGr. A key equal to the one before it is preceded by the release
// of key 0, which ends the previous press.
void KeyQueueBuilder::typeKey(std::int16_t answer, bool repeatsPrevious) {
    const std::uint8_t state = ShiftStateOf(answer);
    const bool shiftHeld = (state & kShiftStateShift) != 0;
    const bool altGrHeld = (state & kShiftStateCtrl) != 0;
    if (shiftHeld) {
        press(vk::kShift);
    }
    if (altGrHeld) {
        press(vk::kControl);
        press(vk::kMenu);
    }
    if (repeatsPrevious) {
        release(vk::kNone);
    }
    press(VirtualKeyOf(answer));
    if (shiftHeld) {
        release(vk::kShift);
    }
    if (altGrHeld) {
        release(vk::kControl);
        release(vk::kMenu);
    }
    releaseLatches();
}

// Alt held while the keypad types 0 and the three decimal digits of the byte.
void KeyQueueBuilder::typeByAltNumber(unsigned char byte) {
    press(vk::kMenu);
    press(vk::kNumpad0);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(byte));
    for (int i = 0; i < 3; ++i) {
        press(static_cast<std::uint16_t>(vk::kNumpad0 + (digits[i] - '0')));
    }
    release(vk::kMenu);
}

void KeyQueueBuilder::releaseLatches() {
    if (ctrlLatch_) {
        ctrlLatch_ = false;
        release(vk::kControl);
    }
    if (shiftLatch_) {
        shiftLatch_ = false;
        release(vk::kShift);
    }
}

std::string DescribeKeyQueue(const KeyEventQueue& queue) {
    std::string line;
    line.reserve(queue.size() * 4);
    char item[8];
    for (const KeyEvent& event : queue) {
        std::snprintf(item, sizeof item, "%c%02X", event.action == KeyAction::Press ? '+' : '-',
                      static_cast<unsigned>(event.virtualKey & 0xFF));
        if (!line.empty()) {
            line += ' ';
        }
        line += item;
    }
    return line;
}

std::string DescribeKeyQueue(std::string_view text, const KeyboardLayout& layout) {
    return DescribeKeyQueue(KeyQueueBuilder(layout).build(text));
}

std::string TypedCopy(std::string_view record, bool addCarriageReturn) {
    std::string copy(record);
    if (addCarriageReturn) {
        copy += "[Enter]";
    }
    return copy;
}

} // namespace vekora::output
