#pragma once

#include <QString>

namespace kelmaro::test {

// What a start that never let go of its data folder's lock (killed, the power lost) left in the
// folder's lock file, naming this test process as its holder: the pid coming again, as it does in
// a sandbox with process ids of its own. The file is written in place, as the start left it.
class LeftLock {
public:
    enum class Form {
        ThisBuild,     // the holder's process id on a line
        EarlierBuild,  // what Qt's QLockFile wrote there: id, application and host names
    };

    LeftLock() = delete;

    static QString lockFile(const QString& dataFolder);
    static bool plant(const QString& dataFolder, Form form);
    // The process id the lock file names; 0 when it names none.
    static qint64 recordedPid(const QString& dataFolder);
    static const char* nameOf(Form form);
};

}  // namespace kelmaro::test
