// The samples, sample quality-control and specific gravity tabs as the collar page hosts them, on
// a collar made here after a real sign-in: each is picked in the chooser and adds, edits, updates
// and deletes a row through its widgets in the window; on a locked collar none stores anything.

#include "models/CollarModel.h"
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "support/CollarHome.h"
#include "support/DbHome.h"
#include "support/SamplingRows.h"
#include "support/StandInData.h"
#include "tabs/SamplesQCTab.h"
#include "tabs/SamplesTab.h"
#include "tabs/SpecificGravityTab.h"
#include "widgets/Alert.h"
#include "widgets/BottomSheet.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/DataTable.h"
#include "widgets/DateField.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QTest>

namespace kelmaro::test {
namespace {

class SamplingTabsOnCollarPage : public CollarHome {
protected:
    // A collar of the sub-project, 120 deep, logged in March 2024, whose new profile names these
    // fields of each table.
    qint64 collar(const std::vector<std::pair<QString, QStringList>>& tables) {
        // The three tabs' catalogs, as the catalog download leaves them (the projects and the
        // company's geologists came with the sign-in's download).
        QStringList catalogs{QStringLiteral("cat_qctype"), QStringLiteral("cat_standarid")};
        for (const QString& table : SamplingRows::samplesCatalogs()) {
            if (table.startsWith(QStringLiteral("cat_"))) catalogs << table;
        }
        StandInData::copyTables(catalogs);
        std::vector<RelProfileTabsFieldsModal> fields;
        for (const auto& [table, names] : tables) {
            for (const QString& name : names) fields.emplace_back(0, table, name);
        }
        EXPECT_TRUE(
            ProfileTabsFieldsModel().fnInsertarPerfilConRelacion(ProfileTabsFieldsModel(7, "Sampling"), fields));
        const qint64 profile = ProfileTabsFieldsModel().selectActivos().back().id;
        const qint64 id = addLocalCollar(QStringLiteral("DDH-S1"));
        EXPECT_TRUE(CollarModel().fnAsignadoPerfilTab(profile, id, userId()));
        DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET Depth = 120, DateStart = '2024-03-01 00:00:00.000', "
                                          "DateEnd = '2024-03-31 00:00:00.000' WHERE id = ?"),
                           {id});
        return id;
    }

    // Opens the collar page and shows the tab picked by its chooser label.
    template <class View>
    View* openTab(qint64 collarId, const QString& label, const QString& key) {
        page_ = new CollarPage(collarId);
        navigator()->push(page_);
        EXPECT_TRUE(waitUntil([this] { return page_->state()->isLoaded(); }));
        QCoreApplication::processEvents();
        if (page_->tabSelect()->shownLabel() != label) {
            EXPECT_TRUE(choose(page_->tabSelect(), label)) << label.toStdString();
        }
        view_ = qobject_cast<View*>(page_->state()->view(key));
        EXPECT_NE(view_, nullptr) << key.toStdString();
        EXPECT_TRUE(view_ && view_->isVisible());
        return static_cast<View*>(view_);
    }

    // Taps the widget where the window shows it, scrolled into view.
    void tapShown(QWidget* widget, QPoint at = QPoint(-1, -1)) {
        ASSERT_NE(widget, nullptr);
        if (at == QPoint(-1, -1)) at = widget->rect().center();
        if (auto* scroll = view_->findChild<QScrollArea*>(); scroll && scroll->widget()->isAncestorOf(widget)) {
            const QPoint inContent = widget->mapTo(scroll->widget(), at);
            scroll->ensureVisible(inContent.x(), inContent.y(), 8, 8);
            QCoreApplication::processEvents();
        }
        tapThroughWindow(widget, at);
        QCoreApplication::processEvents();
    }
    void press(const QString& name) {
        // The page holds every tab's buttons: the shown tab's, or those of a sheet or dialog on it.
        QWidget* where = navigator()->top() == page_ ? view_ : navigator()->top();
        QPushButton* button = where->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        tapShown(button);
    }
    void type(const QString& name, const QString& text) {
        auto* edit = view_->findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        tapShown(edit);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    bool pick(const QString& name, const QString& label) {
        auto* field = view_->findChild<SearchableSelect*>(name);
        return field && choose(field, label);
    }
    void tapRow(int row) {
        QTableView* table = view_->findChild<DataTable*>()->view();
        const QModelIndex index = table->model()->index(row, 0);
        ASSERT_TRUE(index.isValid());
        table->scrollTo(index);
        tapShown(table->viewport(), table->visualRect(index).center());
    }
    int rowCount() const { return view_->findChild<DataTable*>()->model()->rowCount(); }
    void confirmAlert(const QString& text) {
        ASSERT_TRUE(waitUntil([this] { return topAlert() != nullptr; }))
            << text.toStdString() << " routes " << routes().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(alertText(), text);
        pressAlertConfirm();
        ASSERT_TRUE(waitUntil([this] { return topAlert() == nullptr; }));
    }
    // Edit record, or Delete and its confirmation, on the listed row.
    void editRow(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([this] { return qobject_cast<BottomSheet*>(navigator()->top()) != nullptr; }));
        press(QStringLiteral("editRecordButton"));
        ASSERT_TRUE(waitUntil([this] { return navigator()->top() == page_; }));
    }
    void deleteRow(int row) {
        tapRow(row);
        ASSERT_TRUE(waitUntil([this] { return qobject_cast<BottomSheet*>(navigator()->top()) != nullptr; }));
        press(QStringLiteral("deleteRecordButton"));
        ASSERT_TRUE(waitUntil([this] { return routes().last() == QStringLiteral("deleteDialog"); }));
        press(QStringLiteral("deleteConfirmButton"));
        ASSERT_TRUE(waitUntil([this] { return navigator()->top() == page_; }));
    }
    static Rows stored(const QString& table, qint64 collarId) {
        return DbHome::db()->query(QStringLiteral("SELECT * FROM \"%1\" WHERE IdCollar = ? ORDER BY Id").arg(table),
                                   {collarId});
    }

    CollarPage* page_ = nullptr;
    QWidget* view_ = nullptr;
};

TEST_F(SamplingTabsOnCollarPage, TheSamplesTabAddsEditsAndDeletesASample) {
    const qint64 id = collar({{QStringLiteral("tb_sample"), {"Lab", "Sampler"}}});
    auto* tab = openTab<SamplesTab>(id, QStringLiteral("SAMPLE"), QStringLiteral("sample"));
    ASSERT_NE(tab, nullptr);
    type(QStringLiteral("geolFromEdit"), QStringLiteral("0"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("2"));
    type(QStringLiteral("idSampleEdit"), QStringLiteral("007"));
    ASSERT_TRUE(pick(QStringLiteral("labSelect"), QStringLiteral("Andes Analytical")));
    ASSERT_TRUE(pick(QStringLiteral("samplerSelect"), QStringLiteral("J. Silva")));
    tab->findChild<DateField*>(QStringLiteral("samp_DateDateField"))->setText(QStringLiteral("03/10/2024"));
    press(QStringLiteral("addRowButton"));
    confirmAlert(QStringLiteral("Samples data has been saved successfully"));
    Rows rows = stored(QStringLiteral("tb_sample"), id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("idSample")), QVariant(QStringLiteral("007")));
    EXPECT_EQ(rows[0].value(QStringLiteral("Lab")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(rows[0].value(QStringLiteral("Samp_Date")), QVariant(QStringLiteral("2024-03-10 00:00:00.000")));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("idSampleEdit"))->text(), QStringLiteral("8"));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("geolFromEdit"))->text(), QStringLiteral("2.0"));

    // Its id again is refused under its own title.
    type(QStringLiteral("idSampleEdit"), QStringLiteral("007"));
    type(QStringLiteral("geolToEdit"), QStringLiteral("4"));
    press(QStringLiteral("addRowButton"));
    ASSERT_TRUE(waitUntil([this] { return topAlert() != nullptr; }));
    EXPECT_EQ(alertTitle(), QStringLiteral("Incorrect Data"));
    confirmAlert(QStringLiteral("Sample ID is duplicate."));
    EXPECT_EQ(stored(QStringLiteral("tb_sample"), id).size(), 1u);

    editRow(0);
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("idSampleEdit"))->text(), QStringLiteral("007"));
    type(QStringLiteral("disparchIDEdit"), QStringLiteral("DSP-1"));
    press(QStringLiteral("updateButton"));
    confirmAlert(QStringLiteral("Samples data has been updated successfully"));
    rows = stored(QStringLiteral("tb_sample"), id);
    EXPECT_EQ(rows[0].value(QStringLiteral("DisparchID")), QVariant(QStringLiteral("DSP-1")));
    EXPECT_EQ(rows[0].value(QStringLiteral("status_sync")), QVariant::fromValue<qint64>(5));

    deleteRow(0);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("tb_sample"), id)[0].value(QStringLiteral("status")),
              QVariant::fromValue<qint64>(0));
    // The id after the last sample listed before the delete stays suggested.
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("idSampleEdit"))->text(), QStringLiteral("8"));
}

TEST_F(SamplingTabsOnCollarPage, TheQCTabAddsEditsAndDeletesAControl) {
    const qint64 id = collar({{QStringLiteral("tb_sampqc"), {"QCType", "Lab", "QCComment"}}});
    auto* tab = openTab<SamplesQCTab>(id, QStringLiteral("SAMPQC"), QStringLiteral("sampqc"));
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(pick(QStringLiteral("qCTypeSelect"), QStringLiteral("Standard")));
    ASSERT_TRUE(pick(QStringLiteral("standardIdSelect"), QStringLiteral("CRM-CU-502")));
    type(QStringLiteral("checkIdEdit"), QStringLiteral("QC-1"));
    press(QStringLiteral("addRowButton"));
    confirmAlert(QStringLiteral("Samples data has been saved Successfully"));
    Rows rows = stored(QStringLiteral("tb_sampqc"), id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("StandardId")), QVariant::fromValue<qint64>(2));
    EXPECT_EQ(rowCount(), 1);

    editRow(0);
    EXPECT_TRUE(tab->findChild<SearchableSelect*>(QStringLiteral("standardIdSelect"))->isVisible());
    EXPECT_EQ(tab->findChild<SearchableSelect*>(QStringLiteral("standardIdSelect"))->shownLabel(),
              QStringLiteral("CRM-CU-502"));
    ASSERT_TRUE(pick(QStringLiteral("qCTypeSelect"), QStringLiteral("Pulp duplicate")));
    type(QStringLiteral("sampleIdEdit"), QStringLiteral("S-1"));
    press(QStringLiteral("updateButton"));
    confirmAlert(QStringLiteral("Samples data has been updated successfully"));
    rows = stored(QStringLiteral("tb_sampqc"), id);
    EXPECT_EQ(rows[0].value(QStringLiteral("QCType")), QVariant::fromValue<qint64>(5));
    EXPECT_EQ(rows[0].value(QStringLiteral("SampleID")), QVariant(QStringLiteral("S-1")));
    EXPECT_EQ(rows[0].value(QStringLiteral("StandardId")), QVariant::fromValue<qint64>(2));

    deleteRow(0);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("tb_sampqc"), id)[0].value(QStringLiteral("status")),
              QVariant::fromValue<qint64>(0));
}

TEST_F(SamplingTabsOnCollarPage, TheSpecificGravityTabAddsEditsAndDeletesAMeasurement) {
    const qint64 id = collar({{QStringLiteral("tb_specificgravity"),
                               {"Depth", "WeightDryAir", "WeightWater", "WeigthWaterSealed", "Vol_1", "Vol_2",
                                "SpecificGravity_1", "DifVol", "SpecificGravity_2", "Chk"}}});
    auto* tab = openTab<SpecificGravityTab>(id, QStringLiteral("SPECIFICGRAVITY"), QStringLiteral("specificgravity"));
    ASSERT_NE(tab, nullptr);
    // Beyond the collar's 120: refused as it is typed.
    type(QStringLiteral("depthEdit"), QStringLiteral("121"));
    confirmAlert(QStringLiteral("The Depth cannot be grater than the total collar depth"));
    type(QStringLiteral("depthEdit"), QStringLiteral("60"));
    type(QStringLiteral("weightDryAirEdit"), QStringLiteral("260"));
    type(QStringLiteral("weightWaterEdit"), QStringLiteral("300"));
    type(QStringLiteral("weigthWaterSealedEdit"), QStringLiteral("100"));
    type(QStringLiteral("vol_1Edit"), QStringLiteral("100"));
    type(QStringLiteral("vol_2Edit"), QStringLiteral("200"));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("specificGravity_2Edit"))->text(), QStringLiteral("2.60"));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("chk1Edit"))->text(), QStringLiteral("0"));
    press(QStringLiteral("addRowButton"));
    confirmAlert(QStringLiteral("SpecificGravity data has been saved successfully"));
    Rows rows = stored(QStringLiteral("tb_specificgravity"), id);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(QStringLiteral("Depth")), QVariant(60.0));
    EXPECT_EQ(rows[0].value(QStringLiteral("SpecificGravity_1")), QVariant(2.6));
    EXPECT_EQ(rows[0].value(QStringLiteral("DifVol")), QVariant(100.0));

    editRow(0);
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("depthEdit"))->text(), QStringLiteral("60.0"));
    type(QStringLiteral("depthEdit"), QStringLiteral("61"));
    press(QStringLiteral("updateButton"));
    confirmAlert(QStringLiteral("SpecificGravity data has been updated successfully"));
    EXPECT_EQ(stored(QStringLiteral("tb_specificgravity"), id)[0].value(QStringLiteral("Depth")), QVariant(61.0));

    deleteRow(0);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(stored(QStringLiteral("tb_specificgravity"), id)[0].value(QStringLiteral("status")),
              QVariant::fromValue<qint64>(0));
}

TEST_F(SamplingTabsOnCollarPage, OnALockedCollarNoneOfTheThreeStoresAnything) {
    const qint64 id = collar({{QStringLiteral("tb_sample"), {"Lab"}},
                              {QStringLiteral("tb_sampqc"), {"QCType"}},
                              {QStringLiteral("tb_specificgravity"), {"Depth"}}});
    DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET candado = 1 WHERE id = ?"), {id});
    struct Tab {
        const char* label;
        const char* key;
    };
    for (const Tab& t : {Tab{"SAMPLE", "sample"}, Tab{"SAMPQC", "sampqc"}, Tab{"SPECIFICGRAVITY", "specificgravity"}}) {
        SCOPED_TRACE(t.key);
        if (!page_) {
            openTab<TabView>(id, QString::fromLatin1(t.label), QString::fromLatin1(t.key));
        } else {
            ASSERT_TRUE(choose(page_->tabSelect(), QString::fromLatin1(t.label)));
            view_ = page_->state()->view(QString::fromLatin1(t.key));
        }
        auto* tab = qobject_cast<TabView*>(view_);
        ASSERT_NE(tab, nullptr);
        EXPECT_FALSE(tab->addRowButton()->isEnabled());
        press(QStringLiteral("addRowButton"));
        EXPECT_EQ(topAlert(), nullptr);
    }
    EXPECT_TRUE(stored(QStringLiteral("tb_sample"), id).empty());
    EXPECT_TRUE(stored(QStringLiteral("tb_sampqc"), id).empty());
    EXPECT_TRUE(stored(QStringLiteral("tb_specificgravity"), id).empty());
}

}  // namespace
}  // namespace kelmaro::test
