#pragma once

#include <QMetaType>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

namespace kelmaro {

// A request of the background downloads: names (HoleIds, catalog names) mapped to true or false,
// in the order they were first given. A name given again keeps its place and takes the new value.
class RequestMap {
public:
    using Entry = std::pair<QString, bool>;

    RequestMap() = default;
    RequestMap(std::initializer_list<Entry> entries);

    void set(const QString& name, bool value);
    bool contains(const QString& name) const;
    // The value of the name, false when the map lacks it.
    bool value(const QString& name) const;

    int size() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const RequestMap& other) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace kelmaro

Q_DECLARE_METATYPE(kelmaro::RequestMap)
