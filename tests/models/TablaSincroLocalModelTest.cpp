// The registry of mirrored tables: its strict rows and its operations on a real database file.
#include "models/TablaSincroLocalModel.h"
#include "support/DbHome.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QRegularExpression>
#include <map>

namespace kelmaro {
namespace TablaSincroLocalModelCases {

// Builds a predictable row: id fills both id columns, and both dates get the same fixed text, so
// two calls with equal arguments give equal maps.
TablaSincroLocalModel entry(qint64 id, qint64 tipo, const QString& name, qint64 order) {
    TablaSincroLocalModel m;
    m.id = id;
    m.tb_sincronizacion_app_id = id;
    m.tipo_tabla_id = tipo;
    m.nombre_tabla = name;
    m.estatus_id = 1;
    m.order_table = order;
    m.created_at = QStringLiteral("2024-03-05T14:07:00.123");
    m.updated_at = QStringLiteral("2024-03-05T14:07:00.123");
    return m;
}

// Keeps the order of the input, so comparing the result with a list checks the sequence as well as
// the names.
QStringList namesOf(const std::vector<TablaSincroLocalModel>& models) {
    QStringList names;
    for (const auto& m : models) names << m.nombre_tabla;
    return names;
}

class TablaSincroLocalModelTest : public test::DbHome {
protected:
    // The base set-up has to run before the local database is initialised. The tests insert into
    // the registry without creating its table, and some count on finding it empty, so both must
    // hold when this returns.
    void SetUp() override {
        DbHome::SetUp();
        DBKelmaro().fnInitDataBaseLocal();
    }
};

TEST_F(TablaSincroLocalModelTest, RowRoundTripsInColumnOrderAndInsertReplacesTheSameId) {
    const TablaSincroLocalModel lithology = entry(6, 2, QStringLiteral("tb_lithology"), 6);
    EXPECT_EQ(lithology.toMap().keys(), QStringList({"id", "tb_sincronizacion_app_id", "tipo_tabla_id", "nombre_tabla",
                                                     "estatus_id", "order_table", "created_at", "updated_at"}));
    // Ids go in as 6, 21, 2 and are listed as 2, 6, 21, which is why lithology is found at index 1
    // below.
    EXPECT_EQ(lithology.insert(), 6);
    EXPECT_EQ(entry(21, 1, QStringLiteral("cat_campaign"), 0).insert(), 21);
    EXPECT_EQ(entry(2, 2, QStringLiteral("tb_downholesurveys"), 2).insert(), 2);

    // Stored order is the row order of the table, i.e. by id.
    const auto all = TablaSincroLocalModel().getAll();
    EXPECT_EQ(namesOf(all), QStringList({"tb_downholesurveys", "tb_lithology", "cat_campaign"}));
    EXPECT_EQ(all[1].toMap(), lithology.toMap());

    // Same id with order_table 9 instead of 6: the count stays at 3 and index 1 now holds the new
    // values, so the insert replaced the row instead of adding one.
    TablaSincroLocalModel reloaded = entry(6, 2, QStringLiteral("tb_lithology"), 9);
    reloaded.updated_at = QStringLiteral("2024-04-01T08:00:00.000");
    reloaded.insert();
    EXPECT_EQ(count(TablaSincroLocalModel::tableName()), 3);
    EXPECT_EQ(TablaSincroLocalModel().getAll()[1].toMap(), reloaded.toMap());

    // The result is the number of rows removed: 0 for the unused id 99, 1 for id 6.
    EXPECT_EQ(TablaSincroLocalModel().fnEliminarRegistro(99), 0);
    EXPECT_EQ(TablaSincroLocalModel().fnEliminarRegistro(6), 1);
    EXPECT_EQ(namesOf(TablaSincroLocalModel().getAll()), QStringList({"tb_downholesurveys", "cat_campaign"}));
}

// The one way every writer (sign-in, a download, a catalog reload) registers a table.
TEST_F(TablaSincroLocalModelTest, RegisteringATableWritesItsRowWithTheTimeOfNow) {
    using Registro = TablaSincroLocalModel::Registro;
    // Local time to the millisecond with no zone suffix, as in 2024-03-05T14:07:00.123.
    // QDateTime::fromString reads such text as local time, so it can be compared with the moment
    // taken below.
    const QRegularExpression isoLocal(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}$)"));
    entry(6, 2, QStringLiteral("tb_lithology"), 6).insert();
    entry(21, 1, QStringLiteral("cat_campaign"), 0).insert();
    // Lower bound for the written dates, with one millisecond of slack because the stored text
    // ends at milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);

    struct Case {
        const char* label;
        qint64 id;
        Registro how;
        const char* name;
        bool refused;  // the old row is kept
    };
    const Case cases[] = {
        {"new id, plain insert", 7, Registro::nuevo, "tb_table7", false},
        {"new id, replacement", 8, Registro::reemplazo, "tb_table8", false},
        // The table's own row, its name in other letters and with a blank after it.
        {"registered id, replacement", 6, Registro::reemplazo, "TB_Lithology ", false},
        {"registered id, plain insert", 21, Registro::nuevo, "tb_table21", true},
        // One id names one table: another table's row is never replaced.
        {"another table's id, replacement", 21, Registro::reemplazo, "tb_table21", true},
    };
    // The cases share one database and their effects add up; the checks after the loop need all
    // five to have run. Passing id + 100 as the second argument shows whether the two id columns
    // are kept apart, since entry() gives them the same value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString name = QString::fromLatin1(c.name);
        if (c.refused) {
            EXPECT_THROW(TablaSincroLocalModel::fnRegistrarTabla(c.id, c.id + 100, 2, name, 4, c.how), DatabaseError);
            continue;
        }
        EXPECT_EQ(TablaSincroLocalModel::fnRegistrarTabla(c.id, c.id + 100, 2, name, 4, c.how), c.id);
    }
    // Keyed by id so that the checks do not depend on list positions. The size is asserted before
    // any lookup because operator[] would quietly add a default row for an absent id.
    std::map<qint64, TablaSincroLocalModel> byId;
    for (const TablaSincroLocalModel& m : TablaSincroLocalModel().getAll()) byId[m.id] = m;
    ASSERT_EQ(byId.size(), 4u);  // one row per id: 6 replaced, 7 and 8 new, 21 kept
    EXPECT_EQ(byId[21].toMap(), entry(21, 1, QStringLiteral("cat_campaign"), 0).toMap());
    // Yields the registered name only if the id belongs to a different table. Letter case and
    // outer blanks do not count as a difference, so " CAT_CAMPAIGN" matches the holder of 21, and
    // the free id 99 has no holder.
    EXPECT_EQ(TablaSincroLocalModel::holderOtherThan(21, QStringLiteral("tb_table21")), QStringLiteral("cat_campaign"));
    EXPECT_EQ(TablaSincroLocalModel::holderOtherThan(21, QStringLiteral(" CAT_CAMPAIGN")), std::nullopt);
    EXPECT_EQ(TablaSincroLocalModel::holderOtherThan(99, QStringLiteral("tb_table99")), std::nullopt);
    for (const qint64 id : {6, 7, 8}) {
        SCOPED_TRACE(id);
        const TablaSincroLocalModel& m = byId[id];
        EXPECT_EQ(m.tb_sincronizacion_app_id, id + 100);
        EXPECT_EQ(m.tipo_tabla_id, 2);
        // The loose comparison of names does not alter what is stored: id 6 now carries the new
        // spelling, trailing blank included.
        EXPECT_EQ(m.nombre_tabla, id == 6 ? QStringLiteral("TB_Lithology ") : QStringLiteral("tb_table%1").arg(id));
        EXPECT_EQ(m.estatus_id, 1);
        EXPECT_EQ(m.order_table, 4);
        EXPECT_TRUE(isoLocal.match(m.created_at).hasMatch()) << m.created_at.toStdString();
        // Equal to the millisecond, which two separate readings of the clock would not guarantee.
        EXPECT_EQ(m.updated_at, m.created_at);
        // Holds for id 6 too, whose first row was dated 2024-03-05: a replacement renews
        // created_at instead of carrying the old date over.
        EXPECT_GE(QDateTime::fromString(m.created_at, Qt::ISODateWithMs), before);
    }
}

TEST_F(TablaSincroLocalModelTest, FromMapRefusesMissingNullAndMistypedValues) {
    const Row good = entry(3, 2, QStringLiteral("tb_diameter"), 3).toMap();
    struct Case {
        const char* label;
        const char* key;
        QVariant value;  // invalid: the key is left out
    };
    // QVariant() is invalid and removes the key, while a QVariant built from a QMetaType is valid
    // but null, so the key stays with a null cell. Types must match exactly: the text "2" and the
    // real 3.0 are refused although both could be turned into integers.
    const Case cases[] = {
        {"missing id", "id", QVariant()},
        {"null created_at", "created_at", QVariant(QMetaType(QMetaType::QString))},
        {"null order", "order_table", QVariant(QMetaType(QMetaType::LongLong))},
        {"text tipo", "tipo_tabla_id", QStringLiteral("2")},
        {"real order", "order_table", 3.0},
        {"number as name", "nombre_tabla", qint64(7)},
        {"missing updated_at", "updated_at", QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Row row = good;
        if (c.value.isValid()) {
            row.set(QString::fromLatin1(c.key), c.value);
        } else {
            row.remove(QString::fromLatin1(c.key));
        }
        TablaSincroLocalModel model = entry(1, 1, QStringLiteral("cat_kept"), 0);
        // Written out instead of EXPECT_THROW because the kind and the text of the exception are
        // checked too: absent, null and mistyped cells share one kind, and the message must
        // contain the column's key.
        try {
            model.fromMap(row);
            ADD_FAILURE() << "accepted";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Type);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(c.key))) << e.what();
        }
        // A refused row must leave no partial copy, even when the bad cell is a late column such
        // as updated_at and the ones before it were fine.
        EXPECT_EQ(model.toMap(), entry(1, 1, QStringLiteral("cat_kept"), 0).toMap());  // untouched
    }
    // The unchanged row is accepted, so each refusal above came from its single altered cell.
    TablaSincroLocalModel model;
    model.fromMap(good);
    EXPECT_EQ(model.toMap(), good);
}

TEST_F(TablaSincroLocalModelTest, AStoredRowWithoutADateFailsTheListsThatReadIt) {
    entry(1, 2, QStringLiteral("tb_collar"), 1).insert();
    // Plain SQL puts in a row the model itself would refuse to read. The values go by position, so
    // the seventh, created_at, is NULL. With tipo 2 the row belongs to both lists, and each throws
    // as a whole instead of skipping it and returning tb_collar alone.
    db()->exec(
        QStringLiteral("INSERT INTO tb_sincronizacion_local_app VALUES (2, 2, 2, 'tb_lithology', 1, 2, NULL, "
                       "'2024-01-01')"));
    EXPECT_THROW(TablaSincroLocalModel().getAll(), DatabaseError);
    EXPECT_THROW(TablaSincroLocalModel().fnObtenerTablasTipoPestanas(), DatabaseError);
}

TEST_F(TablaSincroLocalModelTest, LoggingTablesInStoredOrderWithoutSorting) {
    EXPECT_TRUE(TablaSincroLocalModel().fnObtenerTablasTipoPestanas().empty());
    entry(21, 1, QStringLiteral("cat_campaign"), 0).insert();
    EXPECT_TRUE(TablaSincroLocalModel().fnObtenerTablasTipoPestanas().empty());
    entry(4, 2, QStringLiteral("tb_loggedby"), 1).insert();  // the tab order does not sort the answer
    entry(16, 3, QStringLiteral("tb_projects"), 0).insert();
    entry(9, 2, QStringLiteral("tb_mineralisation"), 0).insert();
    // Only tipo 2 is listed, which leaves out 21 (tipo 1) and 16 (tipo 3). Sorting by order_table
    // would put tb_mineralisation, with 0, ahead of tb_loggedby, with 1.
    EXPECT_EQ(namesOf(TablaSincroLocalModel().fnObtenerTablasTipoPestanas()),
              QStringList({"tb_loggedby", "tb_mineralisation"}));
}

TEST_F(TablaSincroLocalModelTest, ColumnsOfATableAndNothingForAnUnknownOrHostileName) {
    // The table is created directly and never registered, so its columns must come from the
    // database itself and not from a registry row.
    db()->exec(
        QStringLiteral("CREATE TABLE tb_lostcore (Id INTEGER PRIMARY KEY, IdCollar INTEGER, GeolFrom REAL, "
                       "LostCoreComments TEXT, status INTEGER, status_sync INTEGER)"));
    const Rows columns = TablaSincroLocalModel().fnObtenerCamposPorTabla(QStringLiteral("tb_lostcore"));
    QStringList names;
    for (const Row& c : columns) names << c.value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, QStringList({"Id", "IdCollar", "GeolFrom", "LostCoreComments", "status", "status_sync"}));
    EXPECT_EQ(columns[2].value(QStringLiteral("type")), QStringLiteral("REAL"));

    // Taken before the odd names are tried. The last one closes a quote and appends a DROP
    // statement; it must give an empty answer like any unknown name, and an equal schema
    // afterwards shows that tb_lostcore still exists.
    const QStringList before = schema();
    EXPECT_TRUE(TablaSincroLocalModel().fnObtenerCamposPorTabla(QStringLiteral("tb_none")).empty());
    EXPECT_TRUE(TablaSincroLocalModel()
                    .fnObtenerCamposPorTabla(QStringLiteral("tb_lostcore\"); DROP TABLE tb_lostcore; --"))
                    .empty());
    EXPECT_EQ(schema(), before);
}

}  // namespace
}  // namespace kelmaro
