// The collar page on a database built by a real sign-in: the chooser's items and what each
// shows, the refresh reaching the live tab views, the collar values handed to them, and a
// collar without a row.
#include "models/CollarModel.h"
#include "models/ProfileTabsFieldsModel.h"
#include "models/RelProfileTabsFieldsModal.h"
#include "pages/CollarPage.h"
#include "pages/CollarPageState.h"
#include "pages/CollarTabSlots.h"
#include "support/CollarHome.h"
#include "support/ConsoleCapture.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/TextHolder.h"
#include "tabs/LoggingTabStates.h"
#include "tabs/TabViews.h"
#include "themes/KelmaroTheme.h"
#include "widgets/AppBar.h"
#include "widgets/ChoiceDialog.h"
#include "widgets/ErrorView.h"
#include "widgets/Glyphs.h"
#include "widgets/KeepAliveColumn.h"
#include "widgets/Navigator.h"
#include "widgets/SearchableSelect.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace kelmaro::test {
namespace CollarPageCases {

// Builds the collars and profiles that the page reads, and drives the chooser as a user would. The
// helpers that answer a value check with EXPECT, since ASSERT works only in functions returning
// void.
class CollarPageTest : public CollarHome {
protected:
    // A collar of the sub-project assigned to a new profile that names these tables.
    qint64 collarWithTabs(const QString& holeId, const QStringList& tables) {
        // One field per table is enough to bring its tab into the profile. With no tables the
        // vector stays empty and the profile names no tab.
        std::vector<RelProfileTabsFieldsModal> fields;
        for (const QString& table : tables) fields.emplace_back(0, table, QStringLiteral("Comments"));
        EXPECT_TRUE(ProfileTabsFieldsModel().fnInsertarPerfilConRelacion(ProfileTabsFieldsModel(7, holeId), fields));
        // The insert does not hand back the id, so the new profile is taken as the last of the
        // active ones. This needs the list to end with the newest profile.
        const qint64 profile = ProfileTabsFieldsModel().selectActivos().back().id;
        const qint64 id = addLocalCollar(holeId);
        EXPECT_TRUE(CollarModel().fnAsignadoPerfilTab(profile, id, userId()));
        return id;
    }

    // isLoaded() also turns true for a collar without a row, so this serves the tests of a failed
    // load as well. The events processed afterwards let the widgets catch up with the loaded
    // state.
    CollarPage* openPage(qint64 collarId) {
        auto* page = new CollarPage(collarId);
        navigator()->push(page);
        EXPECT_TRUE(waitUntil([page] { return page->state()->isLoaded(); }));
        QCoreApplication::processEvents();
        return page;
    }

    static QStringList labels(const CollarPage* page) {
        QStringList out;
        for (const PickListItem& item : page->state()->chooserItems()) out << item.label;
        return out;
    }

    // The keys whose views show.
    static QStringList visibleKeys(const CollarPage* page) {
        // Goes through all the slots instead of asking for the current one, so a second view left
        // showing is noticed too. isVisible() is true only if the parents are shown as well, so
        // the page must be on screen.
        QStringList out;
        for (const QString& key : page->body()->keys()) {
            if (page->body()->child(key)->isVisible()) out << key;
        }
        return out;
    }

    // Picks the chooser's item with that label through its dialog.
    void pickTab(CollarPage* page, const QString& label) {
        tap(page->tabSelect());
        // The dialog opens after the tap, not necessarily within it; the ASSERT also guards the
        // cast below against a null dialog.
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<ChoiceDialog*>(navigator()->top()) != nullptr; }));
        auto* dialog = qobject_cast<ChoiceDialog*>(navigator()->top());
        EXPECT_EQ(dialog->findChild<QLabel*>()->text(), QStringLiteral("Pick a tab to show"));
        EXPECT_EQ(dialog->searchEdit()->placeholderText(), QStringLiteral("Search tab name"));
        const PickList items = dialog->shownItems();
        // Every choice is drawn with the tab glyph.
        const QImage tab = Glyphs::icon(Glyphs::Name::Tab, KelmaroTheme::kmGrayDark(), 20).pixmap(20).toImage();
        // Icons have no equality of their own, so both sides are drawn at 20 pixels and compared
        // as images.
        QAbstractItemModel* model = dialog->listView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QIcon drawn = model->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
            EXPECT_EQ(drawn.pixmap(20).toImage(), tab) << row;
        }
        // pick() is given a position among the items the dialog shows, so the label is looked up
        // in that same list. The first match is picked.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].label == label) {
                dialog->pick(static_cast<int>(i));
                QCoreApplication::processEvents();
                return;
            }
        }
        // Reached only when no item has the label. The failure is not fatal, and the dialog stays
        // open.
        ADD_FAILURE() << "no item " << label.toStdString();
    }
};

// Two orders are at stake: the tables are handed over shuffled, and the labels must come out in
// the order of the tabs. EXTRA, given 99 as its order_table, comes last.
TEST_F(CollarPageTest, TheChooserOffersTheProfilesTabsInTabOrderAndEachShowsItsOwnView) {
    // Named out of order, and with a table that has no view among the fifteen.
    DbHome::db()->exec(QStringLiteral(
        "INSERT INTO tb_sincronizacion_local_app (id, tb_sincronizacion_app_id, tipo_tabla_id, nombre_tabla, "
        "estatus_id, order_table) VALUES (90, 90, 2, 'tb_extra', 1, 99)"));
    const qint64 id = collarWithTabs(
        QStringLiteral("DDH-1"), {"tb_geotechcorelog", "tb_extra", "tb_sample", "tb_geotechcorerun", "tb_lithology"});
    CollarPage* page = openPage(id);

    EXPECT_EQ(labels(page), QStringList({"LITHOLOGY", "SAMPLE", "GEOTECHCORERUN", "GEOTECH CORE LOG", "EXTRA"}));
    for (const PickListItem& item : page->state()->chooserItems()) EXPECT_EQ(item.icon, PickListItem::tabIcon());
    EXPECT_TRUE(page->chooserBlock()->isVisible());
    EXPECT_EQ(page->chooserBlock()->findChild<QLabel*>(QStringLiteral("chooseTabLabel"))->text(),
              QStringLiteral("Choose a tab"));
    EXPECT_EQ(page->tabSelect()->shownLabel(), QStringLiteral("LITHOLOGY"));
    // All fifteen views live; only the first tab's shows.
    EXPECT_EQ(static_cast<std::size_t>(page->body()->keys().size()), LoggingTabStates::size);
    EXPECT_EQ(visibleKeys(page), QStringList({"lithology"}));
    EXPECT_NE(LithologyTab::of(page->body()->current()), nullptr);

    struct Pick {
        const char* label;
        QString key;  // the slot that shows; empty: none
    };
    // The sequence matters. LITHOLOGY shows at the start, EXTRA follows a tab that has a view and
    // must hide it without showing another, and LITHOLOGY at the end must bring its view back.
    const Pick picks[] = {{"GEOTECH CORE LOG", QStringLiteral("geotechcorelog")},
                          {"GEOTECHCORERUN", QStringLiteral("geotechcorerun")},
                          {"EXTRA", QString()},
                          {"LITHOLOGY", QStringLiteral("lithology")}};
    for (const Pick& pick : picks) {
        SCOPED_TRACE(pick.label);
        pickTab(page, QString::fromLatin1(pick.label));
        EXPECT_EQ(page->tabSelect()->shownLabel(), QString::fromLatin1(pick.label));
        // Exactly one key is expected, or none for EXTRA, so this checks the hiding of the
        // previous view as much as the showing of the new one.
        EXPECT_EQ(visibleKeys(page), pick.key.isEmpty() ? QStringList() : QStringList({pick.key}));
        if (!pick.key.isEmpty()) {
            EXPECT_EQ(page->body()->current(), page->view(pick.key));
            // Key and table name are tied by the prefix: the slot geotechcorelog stands for
            // tb_geotechcorelog.
            EXPECT_EQ(CollarTabSlots::find(pick.key)->table, QStringLiteral("tb_") + pick.key);
        }
    }
}

// With nothing to choose, the selection falls back to the collar tab. The views are still all
// built; only the chooser is left out.
TEST_F(CollarPageTest, AProfileWithoutTablesShowsNoChooserAndTheCollarTab) {
    const qint64 id = collarWithTabs(QStringLiteral("DDH-1"), {});
    CollarPage* page = openPage(id);
    EXPECT_FALSE(page->chooserBlock()->isVisible());
    EXPECT_EQ(page->state()->selectedTab(), QStringLiteral("collar"));
    EXPECT_EQ(page->body()->chosen(), QStringLiteral("collar"));
    EXPECT_EQ(static_cast<std::size_t>(page->body()->keys().size()), LoggingTabStates::size);
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("DDH-1"));
}

TEST_F(CollarPageTest, TheCollarsDepthAndDatesReachTheViewsAsStored) {
    // One collar row as stored and what the page must make of it. An empty printed means that the
    // console must not mention the depth at all.
    struct Case {
        const char* name;
        QVariant depth, dateStart, dateEnd;
        double expectedDepth;
        QString expectedStart, expectedEnd;
        QString printed;  // the console line's mention of a depth that is no number
    };
    // Dates are expected back letter for letter, with or without a time, and a NULL date as an
    // empty string. Depths must end as a number: 120 becomes 120.0 and the text 88.5 becomes 88.5.
    // "NaN" has a case of its own because number parsers commonly accept it, yet the page must
    // take it as 0.0. For bytes the console names the type instead of quoting a value.
    const Case cases[] = {
        {"null", QVariant(), QVariant(), QVariant(), 0.0, QString(), QString(), QString()},
        {"integer", QVariant::fromValue<qint64>(120), QStringLiteral("2024-03-01 00:00:00.000"),
         QStringLiteral("2024-03-04 00:00:00.000"), 120.0, QStringLiteral("2024-03-01 00:00:00.000"),
         QStringLiteral("2024-03-04 00:00:00.000"), QString()},
        {"real", 250.5, QStringLiteral("2024-03-05"), QVariant(), 250.5, QStringLiteral("2024-03-05"), QString(),
         QString()},
        {"numeric text", QStringLiteral("88.5"), QVariant(), QVariant(), 88.5, QString(), QString(), QString()},
        // A depth that is no number opens the collar as one without depth, and says which it was.
        {"word", QStringLiteral("deep"), QStringLiteral("2024-03-01"), QVariant(), 0.0, QStringLiteral("2024-03-01"),
         QString(), QStringLiteral("'deep'")},
        {"empty text", QStringLiteral(""), QVariant(), QVariant(), 0.0, QString(), QString(), QStringLiteral("''")},
        {"not a number", QStringLiteral("NaN"), QVariant(), QVariant(), 0.0, QString(), QString(),
         QStringLiteral("'NaN'")},
        {"bytes", QByteArray("\x01\x02", 2), QVariant(), QVariant(), 0.0, QString(), QString(),
         QStringLiteral("QByteArray")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own collar, named after the case, so the title check also confirms
        // that the right collar was opened.
        const qint64 id = collarWithTabs(QString::fromLatin1(c.name), {"tb_lithology"});
        DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET Depth = ?, DateStart = ?, DateEnd = ? WHERE id = ?"),
                           {c.depth, c.dateStart, c.dateEnd, id});
        // Starts after the row is written and before the page opens, so what it holds comes from
        // this opening and not from the previous case.
        ConsoleCapture console;
        CollarPage* page = openPage(id);
        EXPECT_EQ(page->appBar()->title(), QString::fromLatin1(c.name));
        // A NULL depth also gives 0.0 but prints nothing; only a stored value that is no number is
        // reported.
        if (c.printed.isEmpty()) {
            EXPECT_FALSE(console.contains(QStringLiteral("depth is taken as 0.0")));
        } else {
            EXPECT_TRUE(console.contains(QStringLiteral("depth is taken as 0.0")));
            EXPECT_TRUE(console.contains(c.printed));
        }
        EXPECT_EQ(page->state()->collarDepth(), c.expectedDepth);
        EXPECT_EQ(page->state()->collarDateStart(), c.expectedStart);
        EXPECT_EQ(page->state()->collarDateEnd(), c.expectedEnd);
        auto* lithology = LithologyTab::of(page->view(QStringLiteral("lithology")));
        ASSERT_NE(lithology, nullptr);
        // The values are checked a second time in a tab's own state, since the page could read
        // them properly and still not hand them on.
        EXPECT_EQ(lithology->typedState()->collarId(), id);
        EXPECT_EQ(lithology->typedState()->collarDepth(), c.expectedDepth);
        // Leaves the page before the next case, so pages do not pile up on the navigator.
        navigator()->pop();
    }
}

TEST_F(CollarPageTest, TheCollarRowIsReadByColumnNameWhateverTheTablesColumnOrder) {
    // A server that orders the collar's columns otherwise: read by position, every value would
    // come from the wrong column.
    DbHome::db()->exec(QStringLiteral("DROP TABLE tb_collar"));
    // Depth stands second here and DateEnd comes before DateStart, so a reader that counts columns
    // would mix up the two dates.
    DbHome::db()->exec(QStringLiteral(
        "CREATE TABLE tb_collar (id INTEGER PRIMARY KEY, Depth REAL, DateEnd TEXT, project INTEGER, subproject "
        "INTEGER, DateStart TEXT, status INTEGER, status_sync INTEGER, HoleId TEXT, candado INTEGER, Campaign "
        "INTEGER)"));
    // The insert names no columns, so its values must follow the order of the table above: 88.25
    // is the Depth, '2024-02-02' the DateEnd and '2024-01-01' the DateStart.
    DbHome::db()->exec(
        QStringLiteral("INSERT INTO tb_collar VALUES (5, 88.25, '2024-02-02', 10, 100, '2024-01-01', "
                       "1, 4, 'DDH-5', 0, 0)"));
    // The row was written by hand with id 5, so the profile is assigned by hand too; here it is
    // profile 1, not one made by collarWithTabs().
    ASSERT_TRUE(CollarModel().fnAsignadoPerfilTab(1, 5, userId()));
    CollarPage* page = openPage(5);
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("DDH-5"));
    EXPECT_EQ(page->state()->collarDepth(), 88.25);
    EXPECT_EQ(page->state()->collarDateStart(), QStringLiteral("2024-01-01"));
    EXPECT_EQ(page->state()->collarDateEnd(), QStringLiteral("2024-02-02"));
}

// The same lithology view is followed through a change of tab and a refresh. Its depth must change
// from 100 to 200.5 while the typed 150 stays.
TEST_F(CollarPageTest, ARefreshHandsTheNewDepthToTheLiveViewsAndKeepsWhatWasTyped) {
    const qint64 id = collarWithTabs(QStringLiteral("DDH-1"), {"tb_lithology", "tb_sample"});
    DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET Depth = 100 WHERE id = ?"), {id});
    CollarPage* page = openPage(id);
    auto* lithology = LithologyTab::of(page->view(QStringLiteral("lithology")));
    ASSERT_NE(lithology, nullptr);
    auto* geolTo = lithology->findChild<QLineEdit*>(QStringLiteral("geolToEdit"));
    ASSERT_NE(geolTo, nullptr);
    QTest::keyClicks(geolTo, QStringLiteral("150"));
    // Leaving the tab and coming back hides and shows the view, and the text must survive this
    // before the refresh is tried.
    pickTab(page, QStringLiteral("SAMPLE"));
    pickTab(page, QStringLiteral("LITHOLOGY"));
    EXPECT_EQ(geolTo->text(), QStringLiteral("150"));

    // The collar tab saved a deeper hole and another name: the tabs call the page's refresh.
    DbHome::db()->exec(QStringLiteral("UPDATE tb_collar SET Depth = 200.5, DateEnd = '2024-05-01', HoleId = 'X' "
                                      "WHERE id = ?"),
                       {id});
    // Holds the pointers of all the views in key order. If the list is equal after the refresh, no
    // view was replaced, added, dropped or moved.
    QList<QWidget*> before;
    for (const QString& key : page->body()->keys()) before << page->body()->child(key);
    // onTabChanged() answers the callback that the tabs are given, and the second pair of
    // parentheses calls it, just as a tab does after a save.
    page->state()->onTabChanged()(true);
    // The refresh reads the database and finishes later, so the test waits for the new depth to
    // arrive in the tab before it compares anything.
    ASSERT_TRUE(waitUntil([&] { return lithology->typedState()->collarDepth() == 200.5; }));

    QList<QWidget*> after;
    for (const QString& key : page->body()->keys()) after << page->body()->child(key);
    EXPECT_EQ(after, before);  // the same views, not built again
    EXPECT_EQ(page->view(QStringLiteral("lithology")), lithology);
    EXPECT_EQ(geolTo->text(), QStringLiteral("150"));
    // The field and the tab's state each hold the typed value. A refresh that reset only the state
    // would leave the text on screen and save something else.
    EXPECT_EQ(lithology->typedState()->text(QStringLiteral("GeolTo")), QStringLiteral("150"));
    EXPECT_EQ(page->state()->collarDateEnd(), QStringLiteral("2024-05-01"));
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("DDH-1"));  // the title is read once
    EXPECT_EQ(labels(page), QStringList({"LITHOLOGY", "SAMPLE"}));
    EXPECT_EQ(page->state()->selectedTab(), QStringLiteral("lithology"));
}

// Two failures that must look different: without a row the page shows its error view and no title,
// while with unreadable tabs it keeps the title and shows neither chooser nor views.
TEST_F(CollarPageTest, ACollarWithoutARowOrWithUnreadableTabsShowsNoTabs) {
    ConsoleCapture console;
    ExpectedErrors expectedErrors(QStringLiteral("fnCargarTabs[error]"));
    CollarPage* page = openPage(999);
    EXPECT_TRUE(page->state()->collarMissing());
    auto* missing = page->findChild<ErrorView*>(QStringLiteral("collarMissingView"));
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->isVisible());
    EXPECT_EQ(missing->message(), QStringLiteral("No result found."));
    EXPECT_FALSE(page->chooserBlock()->isVisible());
    EXPECT_TRUE(page->body()->keys().isEmpty());
    EXPECT_EQ(page->appBar()->title(), QString());
    EXPECT_TRUE(console.contains(QStringLiteral("fnCargarTabs[error]: ")));
    // The page can still be left by its back button, and the second half of the test starts again
    // from the home page.
    tapNamed(QStringLiteral("backButton"));
    EXPECT_TRUE(waitForTop(QStringLiteral("homePage")));

    // The active tabs cannot be read: the title stays, neither chooser nor views show.
    const qint64 id = collarWithTabs(QStringLiteral("DDH-2"), {"tb_lithology"});
    // Dropped only after collarWithTabs() has run, because the profile's fields are written to the
    // database there. The collar's own row stays readable, so the collar does not count as
    // missing.
    DbHome::db()->exec(QStringLiteral("DROP TABLE tb_rel_profile_tabs_fields"));
    page = openPage(id);
    EXPECT_FALSE(page->state()->collarMissing());
    EXPECT_EQ(page->appBar()->title(), QStringLiteral("DDH-2"));
    EXPECT_FALSE(page->chooserBlock()->isVisible());
    EXPECT_TRUE(page->body()->keys().isEmpty());
}

}  // namespace
}  // namespace kelmaro::test
