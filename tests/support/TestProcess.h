#pragma once

namespace kelmaro::test {

// What every test binary does before its application object exists: QStandardPaths in test
// mode, so nothing touches the user's own folders, and one cache of the stand-ins' seeded data
// files for all the test processes, and the token kept in memory instead of the system's secret
// store (unless KELMARO_TEST_SYSTEM_SECRET_STORE=1).
void prepareTestProcess();
// What it does once the application object exists: the application's own names.
void nameTestApplication();

}  // namespace kelmaro::test
