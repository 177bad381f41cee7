/*
 * Handles one balance response line per call through the engine's shared state. The output record
 * is cleared first. The line then takes one of two paths. In the modified path, header, modified
 * value, macros and modified unit are assembled into a record. In the as-is path, the line is
 * delivered unchanged. Both paths show a display line in the Transmitter window and deliver the
 * record with the output options. A line rejected by the filter returns kLineDropped and nothing
 * is delivered.
 */
#include "processing/BalanceHandler.h"

#include "processing/IntakeHost.h"
#include "processing/LineFilter.h"
#include "processing/ProcessingEngine.h"

namespace vekora::processing {

int BalanceHandler::handleLine(ProcessingEngine& engine, std::int64_t) {
    // Cleared up front, so a dropped line leaves an empty record rather than the previous line's
    // record.
    engine.outputRecord().clear();
    return engine.settings().outputOptions.modifyRecord == 1 ? handleModified(engine)
                                                             : handleAsIs(engine);
}

int BalanceHandler::handleModified(ProcessingEngine& engine) {
    const ProcessingSettings& settings = engine.settings();
    const FormatFields& fields = settings.formatFields;
    const FilterSettings& filter = settings.filterSettings;
    const bool filterOn = fields.filter == 1;
    // Read once, so all three macros expand the same moment.
    const std::tm now = engine.localTime();

    std::string working = engine.receivedLine();
    ResponseParts& parts = engine.parts();
    parts = SplitResponse(working);
    // With filterModifiedValue 0 the raw value part is tested here; with 1, only the line test
    // runs now and the value test waits for the modified value.
    if (filterOn &&
        (!LineFilter(working, filter) ||
         (filter.filterModifiedValue == 0 && !AcceptedValueTest(parts.valuePart, filter)))) {
        return kLineDropped;
    }

    std::string& record = engine.outputRecord();
    std::string& display = engine.displayText();
    if (fields.header == 1) {
        record += parts.headerPart;
    }
    if (fields.macro1 == 1) {
        record += engine.expandMacro(settings.macro1Text, now);
    }
    if (fields.value == 1) {
        const std::string value = engine.modifiedValue(parts.valuePart);
        record += value;
        // The display starts from the modified value alone, without header or macro text.
        display = value;
        if (filterOn && filter.filterModifiedValue == 1) {
            std::string tested = value;
            // Only the first comma becomes a point, and only in the tested copy: "12,5" is tested
            // as "12.5" while the record keeps "12,5".
            if (settings.valueFormat.decimalComma == 1) {
                if (const auto comma = tested.find(','); comma != std::string::npos) {
                    tested[comma] = '.';
                }
            }
            if (!AcceptedValueTest(tested, filter)) {
                // A value rejected here is neither shown nor delivered.
                return kLineDropped;
            }
        }
    } else {
        display = parts.valuePart;
    }
    if (fields.macro2 == 1) {
        record += engine.expandMacro(settings.macro2Text, now);
    }
    if (fields.unit == 1) {
        const std::string unit = engine.modifiedUnit(parts.unitPart);
        record += unit;
        // For example, value "12.5" and unit "g" show as "12.5 g".
        display += ' ' + unit;
    } else {
        display += ' ' + parts.unitPart;
    }
    // Shown before macro 3 is expanded; macro 3 goes only into the record.
    engine.host().showDisplayLine(display);
    if (fields.macro3 == 1) {
        record += engine.expandMacro(settings.macro3Text, now);
    }
    engine.deliver(record, settings.outputOptions);
    return kLineConsumed;
}

int BalanceHandler::handleAsIs(ProcessingEngine& engine) {
    const ProcessingSettings& settings = engine.settings();
    const std::string& line = engine.receivedLine();
    // Shown before the filter runs, so a line the filter drops still appears in the window.
    engine.host().showDisplayLine(line);
    if (settings.formatFields.filter == 1) {
        const FilterSettings& filter = settings.filterSettings;
        // Only the value part is located here; the other parts are not set on this path.
        engine.parts().valuePart = FindValuePart(line);
        if (!LineFilter(line, filter) || !AcceptedValueTest(engine.parts().valuePart, filter)) {
            return kLineDropped;
        }
    }
    std::string& record = engine.outputRecord();
    record = line;
    engine.deliver(record, settings.outputOptions);
    return kLineConsumed;
}

} // namespace vekora::processing
