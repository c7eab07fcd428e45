#pragma once

#include "models/RecordModel.h"
#include "tabs/TabState.h"

#include <type_traits>
#include <utility>

namespace kelmaro {

// The base of every logging tab's state: the constructor each has, and the description made
// whole from the model of the tab's rows. The tab names its model here and describes the rest in
// a static describe(); the table's name and the records of the list come from the model alone.
//     class StructureTabState : public TabStateOf<StructureTabState, StructureModel> {
//         Q_OBJECT
//     public:
//         using TabStateOf::TabStateOf;
//         static TabDescription describe();  // title, pick-lists, fields, row map, columns, rules
//     };
template <class State, class RowModel>
class TabStateOf : public TabState {
public:
    // The model that holds the tab's rows, and so names its table.
    using Model = RowModel;

    TabStateOf(const CollarContext& context, OnTabChanged onTabChanged, QObject* parent = nullptr)
        : TabState(described(), context, std::move(onTabChanged), parent) {}

    // The tab's whole description: its describe() with the model's table and, where the model
    // lists records, the list's and the delete's source.
    static TabDescription described() {
        TabDescription d = State::describe();
        d.table = QString::fromLatin1(Model::kTable);
        if constexpr (std::is_base_of_v<RecordModel<Model>, Model>) d.records = RecordSource::of<Model>();
        return d;
    }
};

}  // namespace kelmaro
