#pragma once

#include <QByteArray>
#include <random>

namespace kelmaro::fuzz {

// Deterministic mutations of a server answer, for the bounded runs of the test suite: byte
// flips, cuts, repeats and hostile texts in the raw bytes, and JSON values swapped for values of
// another type, hostile names and huge texts in the parsed answer.
class AnswerMutator {
public:
    explicit AnswerMutator(unsigned seed) : random_(seed) {}

    QByteArray mutate(const QByteArray& answer);

private:
    QByteArray mutateBytes(QByteArray bytes);
    QByteArray mutateJson(const QByteArray& answer);
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }

    std::mt19937 random_;
};

}  // namespace kelmaro::fuzz
