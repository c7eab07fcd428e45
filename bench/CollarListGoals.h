#pragma once

namespace kelmaro::bench {

// The lines of the server collar list of 3,000 collars and of 30,000 (goal 7): from the tap on
// "Search / Import" to its first painted card against a bare QListView over the same rows, each
// keystroke of a search typed into it, the longest event-loop stall while it opens, scrolls and
// filters, and (for 3,000) the same stall with a screen reader attached. The last runs in a child
// process of `program` under its own D-Bus session, X server and accessibility bus.
void goalCollarList(const char* program);

// One opening and one search of the list, nothing compared: for a profiler.
int goalCollarListOnce();
// The floor's part of it, alone.
int goalCollarListFloorOnce();

// The child's part: the stall line with Qt's accessibility bridge active.
int goalCollarListScreenReaderChild();

}  // namespace kelmaro::bench
