/*
 * Turns one received block-list line into a spreadsheet row and hands it to the engine. When
 * modifyRecord is not 1, the line is shown and delivered as received. Otherwise the bracket pair
 * is removed and the line is tokenised, and only lines whose first token starts with "SX" or "ST"
 * produce a record. The tokens after the header are read in triples of id, value and unit, and the
 * block format's switches pick which of them become cells.
 */
#include "processing/BlockListHandler.h"

#include "processing/IntakeHost.h"
#include "processing/ProcessingEngine.h"

#include <limits>

namespace vekora::processing {

int BlockListHandler::handleLine(ProcessingEngine& engine, std::int64_t) {
    const ProcessingSettings& settings = engine.settings();
    const BlockFormat& block = settings.blockFormat;
    std::string& record = engine.outputRecord();
    std::string& display = engine.displayText();
    std::string working = engine.receivedLine();

    if (settings.outputOptions.modifyRecord != 1) {
        engine.host().showDisplayLine(working);
        record = working;
        engine.deliver(record, settings.outputOptions);
        return kLineConsumed;
    }

    RemoveBracketPair(working);
    // Every field of a long block list is kept: the row is never cut.
    const std::vector<Token> tokens = Tokenise(working, std::numeric_limits<std::size_t>::max());
    // Any other line, or an empty one, is consumed without delivering anything.
    if (tokens.empty() || !(tokens[0].text.starts_with("SX") || tokens[0].text.starts_with("ST"))) {
        return kLineConsumed;
    }

    record.clear();
    display.clear();
    std::size_t fields = 0;
    const auto emit = [&](const std::string& text) {
        record += text;
        record += block.separatorText;
        ++fields;
    };
    if (block.blockHeader == 1) {
        emit(tokens[0].text);
    }
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const std::string& text = tokens[i].text;
        // Tokens from the second onward cycle through id, value and unit. For example, in "SX a
        // 1.5 g b 2.0 kg", i=1 is an id, i=2 a value, i=3 a unit and i=4 the next id.
        switch ((i - 1) % 3) {
        case 0:
            if (block.blockId == 1) {
                emit(text);
            }
            break;
        case 1:
            if (block.blockValue == 1) {
                // Each kept value overwrites the display, so the shown text is the last kept value
                // followed by its unit.
                display = text;
                emit(text);
            }
            break;
        default:
            if (block.blockUnit == 1) {
                display += ' ' + text;
                emit(text);
            }
            break;
        }
    }
    record += block.downSeparatorText;
    // One left separator per emitted field moves the cursor back over all the cells of this row.
    for (std::size_t i = 0; i < fields; ++i) {
        record += block.leftSeparatorText;
    }
    engine.host().showDisplayLine(display);
    engine.deliver(record, settings.outputOptions);
    return kLineConsumed;
}

} // namespace vekora::processing
