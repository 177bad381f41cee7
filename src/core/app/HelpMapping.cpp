/*
 * Maps context-help ids to help topics and languages to help file names: an id inside a kept range
 * maps to itself, a fixed list of ids is redirected, and every other id opens the overview topic.
 */
#include "app/HelpMapping.h"

namespace vekora::app {
namespace {

struct IdRange {
    int first;
    int last;
};

// Context ids that have a topic of their own.
constexpr IdRange kKeptIds[] = {
    {10002, 10002},   {10304, 10304},   {10814, 10814},   {10817, 10819},   {10821, 10824},
    {10826, 10840},   {10845, 10845},   {98337, 98343},   {98348, 98348},   {98350, 98350},
    {98359, 98360},   {98367, 98371},   {98378, 98378},   {98435, 98445},   {98561, 98564},
    {98566, 98567},   {98571, 98573},   {98816, 98816},   {123168, 123173}, {123176, 123179},
    {123201, 123202}, {123232, 123232}, {124928, 124929}, {126720, 126723}, {126726, 126726},
    {126738, 126738}, {387072, 387073},
};

bool isKept(int id) {
    // Linear scan with inclusive bounds, so 10817, 10818 and 10819 are all kept.
    for (const IdRange& range : kKeptIds) {
        if (id >= range.first && id <= range.last) {
            return true;
        }
    }
    return false;
}

} // namespace

int MapHelpContextId(int id) {
    if (isKept(id)) {
        return id;
    }
    switch (id) {
    // These two ids map to each other.
    case 123142:
        return 123143;
    case 123143:
        return 123142;
    case 66644:
        return 98369;
    case 98379:
        return 98816;
    case 98380:
        return 10829;
    case 98388:
        return 10830;
    default:
        break;
    }
    // Every id from 98383 through 98387, such as 98385, opens 10821.
    if (id >= 98383 && id <= 98387) {
        return 10821;
    }
    return kHelpOverviewTopic;
}

std::string HelpFileName(int language) {
    switch (language) {
    case 2:
        return "Vek32-D.chm";
    case 3:
        return "Vek32-F.chm";
    case 4:
        return "Vek32-S.chm";
    case 5:
        return "Vek32-I.chm";
    // Language 1, 0 and any number outside 2..5 fall back to this file.
    default:
        return "Vek32-E.chm";
    }
}

} // namespace vekora::app
