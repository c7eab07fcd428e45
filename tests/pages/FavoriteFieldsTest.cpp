// The favourites dialog on a real catalog without a status_sync column: a star stores 999 or 0 in
// the tapped row, the pick-lists then offer favourites first, and labels that repeat share a star.
#include "controllers/DBKelmaro.h"
#include "pages/partials/FavoriteFieldsPage.h"
#include "pages/partials/FavoriteFieldsPageState.h"
#include "support/DbHome.h"
#include "support/ExpectedErrors.h"
#include "support/KitHarness.h"
#include "widgets/Route.h"
#include "widgets/SearchBox.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace kelmaro::test {
namespace FavoriteFieldsCases {

// Long enough for a loaded machine; a wait ends as soon as its condition holds.
constexpr int kWait = 20000;

const QString kCatalog = QStringLiteral("cat_lithtest");

qint64 repetitionsOf(qint64 id) {
    return DbHome::db()
        ->query(QStringLiteral("SELECT repetitions FROM cat_lithtest WHERE Id = ?"), {id})
        .front()
        .valueAt(0)
        .toLongLong();
}

class FavoriteFields : public DbHome {
protected:
    void SetUp() override {
        DbHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
        // As the server defines catalogs: no status_sync.
        db()->exec(
            QStringLiteral("CREATE TABLE cat_lithtest (Id INTEGER PRIMARY KEY, LithTest TEXT, repetitions INTEGER NOT "
                           "NULL DEFAULT 0)"));
        const char* names[] = {"Granite", "Basalt", "Granite", "Gravel", "Andesite"};
        for (int i = 0; i < 5; ++i) {
            db()->exec(QStringLiteral("INSERT INTO cat_lithtest VALUES (?, ?, 0)"),
                       {i + 1, QString::fromLatin1(names[i])});
        }
    }

    FavoriteFieldsPage* open(const QString& table = kCatalog) {
        Route* dialog = FavoriteFieldsPage::dialog(table);
        window_.navigator()->push(dialog);
        auto* page = dialog->findChild<FavoriteFieldsPage*>();
        // A catalog that cannot be read lists nothing: waiting for its entries would only run out.
        if (table == kCatalog) {
            EXPECT_TRUE(waitUntil([&] { return page->isVisible() && !page->state()->listCampos().empty(); }, kWait));
        }
        return page;
    }

    QToolButton* starOf(FavoriteFieldsPage* page, qint64 id) {
        for (QToolButton* star : page->starButtons()) {
            if (star->property("entryId").toLongLong() == id) return star;
        }
        ADD_FAILURE() << "no star for " << id;
        return nullptr;
    }

    QList<qint64> idsShown(FavoriteFieldsPage* page) {
        QList<qint64> ids;
        for (QToolButton* star : page->starButtons()) ids << star->property("entryId").toLongLong();
        return ids;
    }

    NavWindow window_;
};

TEST_F(FavoriteFields, AStarIsStoredAndPutsTheEntryFirstInThePickLists) {
    // Unintended: the code rule prints for a catalog without status_sync, and no catalog of the
    // server has one, so every star prints this line (the rule's own tests ask for it).
    ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]: the status_sync of"));
    auto* page = open();
    EXPECT_EQ(idsShown(page), (QList<qint64>{1, 2, 3, 4, 5}));
    tap(starOf(page, 4));
    EXPECT_TRUE(starOf(page, 4)->property("favorito").toBool());
    EXPECT_EQ(repetitionsOf(4), 999);
    // A tap beside the dialog does not close it.
    tapAt(window_.navigator()->top(), QPoint(2, 2));
    EXPECT_EQ(window_.navigator()->top()->objectName(), "favoriteFieldsDialog");

    // The record models' pick-lists order by repetitions: the favourite first.
    const PickList items = DBKelmaro().fnRegistrosValueLabelIcon(kCatalog, QStringLiteral("repetitions"));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items.front().label, "Gravel");

    // Closed and opened again: it comes first with a yellow star; a tap stores 0 at once.
    tap(page->closeButton());
    ASSERT_TRUE(waitUntil([&] { return window_.navigator()->depth() == 1; }, kWait));
    page = open();
    EXPECT_EQ(idsShown(page).front(), 4);
    EXPECT_TRUE(starOf(page, 4)->property("favorito").toBool());
    tap(starOf(page, 4));
    EXPECT_FALSE(starOf(page, 4)->property("favorito").toBool());
    EXPECT_EQ(repetitionsOf(4), 0);
    EXPECT_NE(DBKelmaro().fnRegistrosValueLabelIcon(kCatalog, QStringLiteral("repetitions")).front().label,
              QStringLiteral("Gravel"));
}

TEST_F(FavoriteFields, RepeatedLabelsShareAStarButOnlyTheTappedRowChanges) {
    // Unintended: the code rule prints for a catalog without status_sync, and no catalog of the
    // server has one, so every star prints this line (the rule's own tests ask for it).
    ExpectedErrors expectedErrors(QStringLiteral("fnObtenerStatusSincro[error]: the status_sync of"));
    auto* page = open();
    tap(starOf(page, 3));
    EXPECT_TRUE(starOf(page, 1)->property("favorito").toBool());
    EXPECT_TRUE(starOf(page, 3)->property("favorito").toBool());
    EXPECT_EQ(repetitionsOf(3), 999);
    EXPECT_EQ(repetitionsOf(1), 0);

    // The search keeps the stars as they are.
    QTest::keyClicks(page->searchBox()->lineEdit(), "GRAN");
    EXPECT_EQ(idsShown(page), (QList<qint64>{1, 3}));
    EXPECT_TRUE(starOf(page, 1)->property("favorito").toBool());
    tap(page->searchBox()->clearButton());
    EXPECT_EQ(idsShown(page).size(), 5);
}

TEST_F(FavoriteFields, ACatalogThatCannotBeReadShowsNothing) {
    ExpectedErrors expectedErrors(QStringLiteral("fnCargarCampos[error]"));
    struct Case {
        const char* name;
        const char* create;
    };
    const Case cases[] = {
        {"cat_missing", nullptr},
        {"cat_norepetitions", "CREATE TABLE cat_norepetitions (Id INTEGER PRIMARY KEY, Name TEXT, other INTEGER)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.create) db()->exec(QString::fromLatin1(c.create));
        if (c.create) db()->exec(QStringLiteral("INSERT INTO %1 VALUES (1, 'x', 0)").arg(QString::fromLatin1(c.name)));
        auto* page = open(QString::fromLatin1(c.name));
        ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }, kWait));
        EXPECT_TRUE(page->state()->listCampos().empty());
        EXPECT_TRUE(page->starButtons().isEmpty());
        tap(page->closeButton());
        ASSERT_TRUE(waitUntil([&] { return window_.navigator()->depth() == 1; }, kWait));
    }
}

TEST_F(FavoriteFields, TheDialogCoversTheWindowWithoutOuterSpace) {
    auto* page = open();
    QWidget* route = window_.navigator()->top();
    ASSERT_TRUE(waitUntil([&] { return route->size() == window_.navigator()->size(); }, kWait));
    EXPECT_EQ(page->geometry(), route->rect());
    // It follows the window.
    window_.window()->resize(window_.window()->size() + QSize(120, -80));
    ASSERT_TRUE(waitUntil([&] { return route->size() == window_.navigator()->size(); }, kWait));
    EXPECT_EQ(page->geometry(), route->rect());
}

TEST_F(FavoriteFields, AnEntryWhoseLabelIsNotATextStopsTheLoad) {
    ExpectedErrors expectedErrors(QStringLiteral("fnCargarCampos[error]: cat_mixed: the entry 2 has a label"));
    // A column without a type keeps each value as it was stored: the second label is a number.
    db()->exec(QStringLiteral("CREATE TABLE cat_mixed (Id INTEGER PRIMARY KEY, Label, repetitions INTEGER)"));
    db()->exec(QStringLiteral("INSERT INTO cat_mixed VALUES (1, 'Granite', 0), (2, 7, 0), (3, 'Basalt', 0)"));
    auto* page = open(QStringLiteral("cat_mixed"));
    ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }, kWait));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->state()->listCampos().empty()) << "nothing shown on the first load";
    EXPECT_TRUE(page->starButtons().isEmpty());
}

TEST_F(FavoriteFields, AStarOfAnEntryWithoutAnIntegerIdTurnsOnlyAtTheNextRedraw) {
    db()->exec(QStringLiteral("CREATE TABLE cat_textids (Id TEXT PRIMARY KEY, Label TEXT, repetitions INTEGER)"));
    db()->exec(QStringLiteral("INSERT INTO cat_textids VALUES ('a1', 'Granite', 0), ('b2', 'Basalt', 0)"));
    Route* dialog = FavoriteFieldsPage::dialog(QStringLiteral("cat_textids"));
    window_.navigator()->push(dialog);
    auto* page = dialog->findChild<FavoriteFieldsPage*>();
    ASSERT_TRUE(waitUntil([&] { return page->isVisible() && page->starButtons().size() == 2; }, kWait));
    QToolButton* star = page->starButtons().front();
    tap(star);
    EXPECT_TRUE(page->state()->favorito(QStringLiteral("Granite"))) << "turned in memory";
    EXPECT_FALSE(star->property("favorito").toBool()) << "not shown until the next redraw";
    const Rows stored = db()->query(QStringLiteral("SELECT repetitions FROM cat_textids ORDER BY Id"));
    EXPECT_EQ(stored.front().valueAt(0).toLongLong(), 0) << "nothing is written";
    // A search redraws the list: the star now shows its state.
    QTest::keyClicks(page->searchBox()->lineEdit(), "gra");
    ASSERT_EQ(page->starButtons().size(), 1);
    EXPECT_TRUE(page->starButtons().front()->property("favorito").toBool());
}

}  // namespace FavoriteFieldsCases
}  // namespace kelmaro::test
