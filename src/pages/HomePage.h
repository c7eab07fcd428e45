#pragma once

#include "widgets/Route.h"

namespace kelmaro {

// The home shell of a signed-in user. For now a plain page bearing its name. Going back from it
// is refused.
class HomePage : public Route {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);
};

}  // namespace kelmaro
