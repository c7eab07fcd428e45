#pragma once

#include "widgets/CameraCapture.h"

#include <QList>

namespace kelmaro::test {

// A camera answered in advance: each capture takes the next answer; with none left it answers
// as a machine without a camera does. Put in place for as long as its scope lives.
class ScriptedCamera : public CameraCapture {
public:
    QCoro::Task<Answer> capture(QWidget* anchor) override;

    void answer(Answer answer) { answers_.append(std::move(answer)); }
    int captures() const { return captures_; }

    class Scope {
    public:
        Scope();
        ~Scope();
        ScriptedCamera* operator->() const { return camera_.get(); }

    private:
        std::shared_ptr<ScriptedCamera> camera_;
    };

private:
    QList<Answer> answers_;
    int captures_ = 0;
};

}  // namespace kelmaro::test
