#pragma once

#include <QObject>
#include <QString>

namespace kelmaro {

// The text of a field, held by a screen's state object apart from the widget that shows it, so
// the screen can read, set or clear it and rebuild the widget around it. Fields bound to a holder
// show its text and write the user's edits into it.
class TextHolder : public QObject {
    Q_OBJECT
public:
    explicit TextHolder(QObject* parent = nullptr) : QObject(parent) {}
    explicit TextHolder(const QString& text, QObject* parent = nullptr) : QObject(parent), text_(text) {}

    QString text() const { return text_; }
    void setText(const QString& text) {
        if (text == text_) return;
        text_ = text;
        emit textChanged(text_);
    }
    void clear() { setText(QString()); }

signals:
    // Every change, by the user through a bound field or by the program.
    void textChanged(const QString& text);

private:
    QString text_;
};

}  // namespace kelmaro
