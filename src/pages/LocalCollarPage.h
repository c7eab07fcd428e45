#pragma once

#include "pages/CollarListHost.h"

namespace kelmaro {

// "Local Collars.": the sub-project's collars held in the local database, each opened by a tap and deleted by its
// button.
class LocalCollarPage : public CollarListHost {
    Q_OBJECT
public:
    // The third value is passed as 0 and read by nothing.
    LocalCollarPage(qint64 subProjectId, qint64 projectId, int unused = 0, QWidget* parent = nullptr);
};

}  // namespace kelmaro
