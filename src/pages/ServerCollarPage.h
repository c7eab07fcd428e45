#pragma once

#include "pages/CollarListHost.h"

namespace kelmaro {

// "Server Collars.": the sub-project's collars on the server that are not held locally, each downloaded by its button.
class ServerCollarPage : public CollarListHost {
    Q_OBJECT
public:
    // The third value is passed as 0 and read by nothing.
    ServerCollarPage(qint64 subProjectId, qint64 projectId, int unused = 0, QWidget* parent = nullptr);
};

}  // namespace kelmaro
