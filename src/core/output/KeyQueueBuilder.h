#pragma once

#include "output/KeyEvent.h"
#include "output/KeyboardLayout.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vekora::output {

// Turns output text (code page 1252, key tokens such as "[Tab]" allowed) into the queue of
// key presses and releases that types it on the given layout. The text ends at its first
// zero byte, if it has one.
//
// A character's own key is never released: a release of virtual key 0 stands between two
// equal neighbours and after every navigation token. "[+]" and "[^]" are one-shot Shift
// and Ctrl for the next key. Characters the layout has no key for are typed by Alt and the
// keypad digits 0ddd of their code page 1252 value.
class KeyQueueBuilder {
public:
    explicit KeyQueueBuilder(const KeyboardLayout& layout) : layout_(layout) {}

    KeyEventQueue build(std::string_view text);

private:
    void typeToken(std::uint16_t virtualKey);
    void typeCharacter(unsigned char byte);
    void typeLiteralBracket();
    void typeKey(std::int16_t answer, bool repeatsPrevious);
    void typeByAltNumber(unsigned char byte);
    void releaseLatches();
    void press(std::uint16_t virtualKey) { queue_.push_back({virtualKey, KeyAction::Press}); }
    void release(std::uint16_t virtualKey) { queue_.push_back({virtualKey, KeyAction::Release}); }

    const KeyboardLayout& layout_;
    KeyEventQueue queue_;
    bool shiftLatch_ = false;
    bool ctrlLatch_ = false;
    std::int16_t previousAnswer_ = 0;
};

// One line per queue: "+HH" for a press and "-HH" for a release of virtual key HH,
// separated by blanks.
std::string DescribeKeyQueue(const KeyEventQueue& queue);
std::string DescribeKeyQueue(std::string_view text, const KeyboardLayout& layout);

// The copy of a record that is typed: "[Enter]" appended when "Add carriage return" is on.
std::string TypedCopy(std::string_view record, bool addCarriageReturn);

} // namespace vekora::output
