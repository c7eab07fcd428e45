#include "ServerData.h"

#include "PlainText.h"
#include "Secrets.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

namespace kelmaro {

namespace {

using Json = ServerData::Json;

// Throws both when the file cannot be opened and when its content is not valid JSON.
Json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Json::parse(in);
}

std::string nowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// An integer from a JSON number or a decimal text; nullopt otherwise.
std::optional<long long> integer(const Json& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return value.get<long long>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The bound lies just under 2^53, up to which a double holds whole numbers exactly: 5.0
        // gives 5, while 5.5 gives nothing.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string text = PlainText::trim(value.get<std::string>());
        // At most 18 characters keep std::stoll from overflowing, as eighteen nines are still
        // below 9.2e18.
        if (text.empty() || text.size() > 18) return std::nullopt;
        size_t i = (text[0] == '-') ? 1 : 0;
        if (i == text.size()) return std::nullopt;
        // Digits alone are accepted after the sign, so the text "12.0" is refused although the
        // number 12.0 is taken.
        for (size_t k = i; k < text.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
        return std::stoll(text);
    }
    return std::nullopt;
}

// Ids go out as decimal texts; a missing one as "0".
std::string idText(const Json& value) {
    // 7 and " 07 " both go out as "7"; a text that is no integer goes out unchanged.
    if (auto number = integer(value)) return std::to_string(*number);
    if (value.is_string()) return value.get<std::string>();
    return "0";
}

// A NULL column, such as a name a LEFT JOIN did not find, comes out as an empty text.
std::string text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// The member of a row whose name matches without case; nullptr when absent.
const Json* member(const Json& row, const std::string& name) {
    const std::string wanted = PlainText::lower(name);
    const Json* found = nullptr;
    for (auto it = row.begin(); it != row.end(); ++it)
        if (PlainText::lower(it.key()) == wanted)
            found = &it.value();  // a later duplicate wins, as in the client's row maps
    return found;
}

// Renames the row's id column to a lower-case "id" in place, keeping its position.
Json withLowerId(const Json& row) {
    if (row.contains("id")) return row;
    Json out = Json::object();
    for (auto it = row.begin(); it != row.end(); ++it)
        out[PlainText::lower(it.key()) == "id" ? std::string("id") : it.key()] = it.value();
    return out;
}

Json idList(const std::vector<long long>& ids) {
    Json list = Json::array();
    for (long long id : ids) list.push_back(id);
    return list;
}

// 3 gives "?, ?, ?"; 0 gives an empty text, and SQLite accepts the resulting "IN ()" as a list
// that matches nothing.
std::string placeholders(size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += i ? ", ?" : "?";
    return out;
}

}  // namespace

// IF NOT EXISTS lets a file that already has these tables, such as a copied seed, be opened with
// its data kept. The INSERT statements below give their values by position, so a change in the
// column order here must be made there too.
ServerData::ServerData(const std::string& file) : db_(file) {
    db_.script(
        "CREATE TABLE IF NOT EXISTS srv_meta (key TEXT PRIMARY KEY, value TEXT);"
        "CREATE TABLE IF NOT EXISTS srv_definitions (position INTEGER PRIMARY KEY, id TEXT, nombre_tabla TEXT,"
        " tipo_tabla_id TEXT, order_table TEXT, create_tabla_sqllite TEXT, ultima_actualizacion TEXT);"
        "CREATE TABLE IF NOT EXISTS srv_users (id INTEGER PRIMARY KEY, username TEXT UNIQUE NOT NULL,"
        " salt TEXT NOT NULL, hash TEXT NOT NULL, iterations INTEGER NOT NULL, info TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS srv_tokens (digest TEXT PRIMARY KEY, user_id INTEGER NOT NULL,"
        " issued_at TEXT NOT NULL);");
}

// ---------------------------------------------------------------------------------------------
// Seeding

void ServerData::seed(const std::string& sourceDir, bool demo) {
    // The mark is written last, in the same transaction as the data, so it stands for a complete
    // seed; where it is found, nothing is read or changed.
    if (!db_.query("SELECT value FROM srv_meta WHERE key = 'seeded'").empty()) return;
    const Json definitions = readJson(sourceDir + "/tables.json").at("tablas");
    Json catalogs, base;
    // The JSON files are read before the transaction starts, so a missing or malformed one throws
    // before any seed row is written.
    if (demo) {
        catalogs = readJson(sourceDir + "/catalogs.json");
        base = readJson(sourceDir + "/demo.json");
    }
    db_.transaction([&] {
        const std::string updated = demo && catalogs.contains("ultima_actualizacion")
                                        ? catalogs["ultima_actualizacion"].get<std::string>()
                                        : ServerData::kDefaultUpdated;
        long long position = 0;
        for (const auto& d : definitions) {
            // Positions count from 1 in the order of tables.json, and definitions() sorts by them,
            // so the tables are served in that order.
            db_.run("INSERT INTO srv_definitions VALUES (?, ?, ?, ?, ?, ?, ?)",
                    Json::array({++position, d.at("id"), d.at("nombre_tabla"), d.at("tipo_tabla_id"),
                                 d.at("order_table"), d.at("create_tabla_sqllite"), updated}));
            // Runs the same CREATE text that is served, so the server's table has the columns the
            // client is told to create.
            db_.script(d.at("create_tabla_sqllite").get<std::string>());
        }
        // A bare seed ends with empty tables and no users. It needs the mark as well, or the next
        // call would insert position 1 again and clash with the primary key.
        if (!demo) {
            db_.run("INSERT INTO srv_meta VALUES ('seeded', ?)", Json::array({nowText()}));
            return;
        }
        for (const auto& [name, content] : catalogs.at("catalogs").items()) {
            const Table t = table(name);
            // Values are matched to columns by position: in a table of three columns, a list of
            // two sets the first two and leaves the third to its default. Values beyond the last
            // column are dropped.
            auto addValues = [&](const Json& values) {
                Json row = Json::object();
                for (size_t i = 0; i < values.size() && i < t.columns.size(); ++i) row[t.columns[i]] = values[i];
                insert(t, row);
            };
            if (content.is_object()) {
                // A large catalog made from two word lists, so that it pages.
                const auto& generator = content.at("generate");
                const auto& first = generator.at("names");
                const auto& second = generator.at("qualifiers");
                const long long count = generator.at("count").get<long long>();
                for (long long i = 0; i < count; ++i) {
                    // With 10 names and 4 qualifiers, i = 23 takes names[3] and qualifiers[2] (23
                    // / 10 = 2) and gets id 24; the pairs repeat after 40 rows. Neither list may
                    // be empty, as both sizes are divisors.
                    const auto a = first[static_cast<size_t>(i) % first.size()].get<std::string>();
                    const auto b = second[(static_cast<size_t>(i) / first.size()) % second.size()].get<std::string>();
                    addValues(Json::array({i + 1, a + ", " + b}));
                }
            } else {
                for (const auto& values : content) addValues(values);
            }
        }
        for (const auto& [name, rows] : base.at("tables").items()) {
            const Table t = table(name);
            for (const auto& row : rows) {
                Json stored = row;
                // A row that brings no status becomes live, since the collar queries return rows
                // with status 1 and would pass over it otherwise.
                if (!column(t, "status").empty() && !member(row, "status")) stored["status"] = 1;
                insert(t, stored);
            }
        }
        for (const auto& user : base.at("users"))
            addUser(user.at("userInfo").at("username").get<std::string>(), user.at("password").get<std::string>(),
                    user.at("userInfo"));
        db_.run("INSERT INTO srv_meta VALUES ('seeded', ?)", Json::array({nowText()}));
    });
}

namespace {

// Seeded files kept for the life of the process, one per source folder and kind of seed.
class SeedTemplates {
public:
    // Removes the temporary folder; a shared cache folder is never stored in folder_ and so stays.
    // The error code keeps a failed removal from throwing out of the destructor.
    ~SeedTemplates() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    std::string get(const std::string& sourceDir, bool demo) {
        // Held through the build, so that two threads asking for the same seed get one file, the
        // second waiting for the first.
        std::lock_guard lock(mutex_);
        const auto key = std::make_pair(sourceDir, demo);
        if (auto it = files_.find(key); it != files_.end()) return it->second;
        // A folder named by KELMARO_DEVSERVER_SEED_CACHE keeps the seeded files across processes
        // (the tests start one stand-in per process), keyed by the data and this file's build.
        const char* shared = std::getenv("KELMARO_DEVSERVER_SEED_CACHE");
        // A variable that is set but empty counts as not set.
        if (shared && *shared) {
            const std::string cached = sharedFile(shared, sourceDir, demo);
            files_[key] = cached;
            return cached;
        }
        if (folder_.empty()) {
            // mkdtemp writes the final name over the six X, so it needs a string it can change.
            std::string pattern = (std::filesystem::temp_directory_path() / "kelmaro-seed-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
            folder_ = pattern;
        }
        // Entries are added and not removed, so their count makes a new name each time: seed0.db,
        // then seed1.db.
        const std::string file = folder_ + "/seed" + std::to_string(files_.size()) + ".db";
        build(file, sourceDir, demo);
        files_[key] = file;
        return file;
    }

private:
    // The result is copied or renamed as a single file, so the checkpoint must come last and move
    // into it what still sits in the write-ahead log.
    static void build(const std::string& file, const std::string& sourceDir, bool demo) {
        ServerData data(file);
        data.seed(sourceDir, demo);
        data.checkpoint();
    }

    static std::string sharedFile(const std::string& folder, const std::string& sourceDir, bool demo) {
        // The file name is a hash of this text, so a rebuild of this file or an edit to a data
        // file leads to a new seed, and older ones stay where they are. A data file that cannot be
        // opened adds nothing here; build() throws if it needs it.
        std::string content = std::string(__DATE__ " " __TIME__) + (demo ? "demo" : "bare");
        for (const char* name : {"/tables.json", "/catalogs.json", "/demo.json"}) {
            std::ifstream in(sourceDir + name, std::ios::binary);
            content += std::string(std::istreambuf_iterator<char>(in), {});
        }
        const std::string file = folder + "/seed-" + std::to_string(std::hash<std::string>{}(content)) + ".db";
        if (std::filesystem::exists(file)) return file;
        std::filesystem::create_directories(folder);
        // Built under a name of its own and renamed, so that processes seeding side by side never
        // see a half-made file.
        std::string pattern = file + ".XXXXXX";
        // mkstemp is used to settle on an unused name; its empty file is closed and removed so
        // that build() starts without one.
        const int fd = mkstemp(pattern.data());
        if (fd < 0) throw std::runtime_error("cannot create a seed file in " + folder);
        close(fd);
        std::filesystem::remove(pattern);
        build(pattern, sourceDir, demo);
        // These side files carry the temporary name and would be left behind by the rename. Either
        // may be absent, so errors are ignored.
        std::error_code ignored;
        std::filesystem::remove(pattern + "-wal", ignored);
        std::filesystem::remove(pattern + "-shm", ignored);
        // Source and target share a folder, so the rename puts the finished file in place in one
        // step; if two processes built the same seed, the later one takes the earlier one's place.
        std::filesystem::rename(pattern, file);
        return file;
    }

    std::mutex mutex_;
    // Empty until a seed is built without a shared folder.
    std::string folder_;
    std::map<std::pair<std::string, bool>, std::string> files_;
};

}  // namespace

void ServerData::prepare(const std::string& file, const std::string& sourceDir, bool demo) {
    // Call this before a ServerData opens the file: opening creates it, and an existing file is
    // taken here as prepared and left as it is.
    if (std::filesystem::exists(file)) return;
    // One instance for the process, so that a second server copies a file instead of repeating the
    // inserts and the password hashing.
    static SeedTemplates templates;
    std::filesystem::copy_file(templates.get(sourceDir, demo), file);
}

// Writes the log back into the main file and cuts the log to zero bytes, so that the main file
// alone holds the data.
void ServerData::checkpoint() {
    db_.script("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Taken from the JSON source, because the database keeps password hashes and cannot give the
// passwords back.
std::vector<std::pair<std::string, std::string>> ServerData::demoCredentials(const std::string& sourceDir) {
    std::vector<std::pair<std::string, std::string>> out;
    const Json demo = readJson(sourceDir + "/demo.json");
    for (const auto& user : demo.at("users"))
        out.emplace_back(user.at("userInfo").at("username").get<std::string>(), user.at("password").get<std::string>());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Users and tokens

void ServerData::addUser(const std::string& username, const std::string& password, const Json& info) {
    // A missing id becomes JSON null, for which integer() gives nullopt; 12 and "12" are both
    // accepted.
    const auto id = integer(info.contains("id") ? info["id"] : Json());
    if (!id || username.empty()) throw std::invalid_argument("a user needs a decimal id and a user name");
    const auto hash = Secrets::hashPassword(password);
    Json stored = info;
    // The name passed in overrides the one inside info, so the column and the stored text agree.
    stored["username"] = username;
    // REPLACE drops an earlier user with the same id or the same name, so adding a user again
    // changes the password. Tokens refer to the id, so those already issued still resolve when the
    // id is kept.
    db_.run("INSERT OR REPLACE INTO srv_users VALUES (?, ?, ?, ?, ?, ?)",
            Json::array({*id, username, hash.salt, hash.hash, hash.iterations, stored.dump()}));
}

// Needs a full srv_users row. The info text is parsed again, and a user without an integer
// id_company gets company 0.
ServerData::User ServerData::userFrom(const Json& row) {
    User user;
    user.id = row["id"].get<long long>();
    user.username = row["username"].get<std::string>();
    user.info = Json::parse(row["info"].get<std::string>());
    user.company = integer(user.info.contains("id_company") ? user.info["id_company"] : Json()).value_or(0);
    return user;
}

std::optional<ServerData::User> ServerData::userByName(const std::string& username) {
    // The name is compared with its capitals, unlike table names, which definition() matches
    // without case.
    const auto rows = db_.query("SELECT * FROM srv_users WHERE username = ?", Json::array({username}));
    if (rows.empty()) return std::nullopt;
    return userFrom(rows.front());
}

std::optional<ServerData::User> ServerData::signIn(const std::string& username, const std::string& password) {
    const auto rows = db_.query("SELECT * FROM srv_users WHERE username = ?", Json::array({username}));
    if (rows.empty()) {
        // Same work for an unknown name, so that timing does not tell which names exist.
        static const Secrets::PasswordHash dummy = Secrets::hashPassword("");
        // The dummy has the default iteration count, as the hashes made by addUser do, so the
        // PBKDF2 run is equally long. The result is ignored, because an unknown name is refused
        // whatever the password.
        Secrets::verifyPassword(password, dummy);
        return std::nullopt;
    }
    const auto& row = rows.front();
    const Secrets::PasswordHash stored{row["salt"].get<std::string>(), row["hash"].get<std::string>(),
                                       static_cast<int>(row["iterations"].get<long long>())};
    if (!Secrets::verifyPassword(password, stored)) return std::nullopt;
    return userFrom(row);
}

std::string ServerData::issueToken(const User& user) {
    const std::string token = Secrets::newToken(user.id);
    // The file gets the digest; the plain token leaves in the return value and cannot be read back
    // later.
    db_.run("INSERT INTO srv_tokens VALUES (?, ?, ?)", Json::array({Secrets::digest(token), user.id, nowText()}));
    return token;
}

std::optional<ServerData::User> ServerData::userForToken(const std::string& token) {
    if (token.empty()) return std::nullopt;
    // The join makes a token worthless once its user's row is gone, even though the token's own
    // row remains.
    const auto rows = db_.query("SELECT u.* FROM srv_tokens t JOIN srv_users u ON u.id = t.user_id WHERE t.digest = ?",
                                Json::array({Secrets::digest(token)}));
    if (rows.empty()) return std::nullopt;
    return userFrom(rows.front());
}

// ---------------------------------------------------------------------------------------------
// Definitions

Json ServerData::definitions() {
    // These rows come without ultima_actualizacion, which definitionsOfKind() adds.
    Json list = Json::array();
    for (const auto& row : db_.query("SELECT id, nombre_tabla, tipo_tabla_id, order_table, create_tabla_sqllite"
                                     " FROM srv_definitions ORDER BY position"))
        list.push_back(row);
    return list;
}

std::optional<Json> ServerData::definition(const std::string& name) {
    // Both names are trimmed and lower-cased, so " TB_Collar " finds tb_collar. The caller gets a
    // copy, so changing it does not touch the stored definition.
    for (auto& d : definitions())
        if (PlainText::lower(PlainText::trim(d["nombre_tabla"].get<std::string>())) ==
            PlainText::lower(PlainText::trim(name)))
            return d;
    return std::nullopt;
}

Json ServerData::definitionsOfKind(const std::string& tipo) {
    Json list = Json::array();
    // The kind is compared as text; the code below treats "1" as the catalogs and "2" as the
    // tables an upload may carry.
    for (auto row : db_.query("SELECT id, nombre_tabla, tipo_tabla_id, order_table, create_tabla_sqllite,"
                              " ultima_actualizacion FROM srv_definitions WHERE tipo_tabla_id = ? ORDER BY position",
                              Json::array({PlainText::trim(tipo)}))) {
        if (row["ultima_actualizacion"].is_null()) row["ultima_actualizacion"] = ServerData::kDefaultUpdated;
        list.push_back(std::move(row));
    }
    return list;
}

// The name must match as stored, capitals included; an unknown one shows as zero rows changed.
void ServerData::setCatalogUpdated(const std::string& catalog, const std::string& time) {
    if (db_.run("UPDATE srv_definitions SET ultima_actualizacion = ? WHERE nombre_tabla = ?",
                Json::array({time, catalog})) == 0)
        throw std::invalid_argument("no such table: " + catalog);
}

// ---------------------------------------------------------------------------------------------
// Tables and rows

ServerData::Table ServerData::table(const std::string& name) {
    const auto d = definition(name);
    if (!d) throw Refusal(404, "Table not found");
    Table t;
    // From here on the stored spelling is used, not the caller's. Identifiers cannot be bound as
    // parameters, so SQL texts are built from this name and the real column names, passed through
    // quote().
    t.name = (*d)["nombre_tabla"].get<std::string>();
    // The order matters: the first column is used as the row key by nextId(), by the ORDER BY
    // clauses and by applyLoggingRow(), so a CREATE text must put its key first.
    t.columns = db_.columns(t.name);
    if (t.columns.empty()) throw Refusal(500, "Table " + t.name + " has no columns on the server");
    // collarColumn links a row to its collar and stays empty for tb_collar and for tables without
    // such a column, which callers test for. Since column() ignores case, the second try is needed
    // just for the underscore.
    if (t.name != "tb_collar") {
        t.collarColumn = column(t, "IdCollar");
        if (t.collarColumn.empty()) t.collarColumn = column(t, "Id_Collar");
    }
    return t;
}

// Returns the table's own spelling, so "HOLEID" gives "HoleId"; an empty result means that there
// is no such column.
std::string ServerData::column(const Table& t, const std::string& memberName) const {
    const std::string wanted = PlainText::lower(memberName);
    for (const auto& c : t.columns)
        if (PlainText::lower(c) == wanted) return c;
    return {};
}

// An empty table has a NULL maximum, which COALESCE turns into 0, so its first id is 1; ids 1, 2
// and 7 give 8.
long long ServerData::nextId(const Table& t) {
    const auto rows = db_.query("SELECT COALESCE(MAX(" + SqliteFile::quote(t.columns.front()) +
                                "), 0) + 1 AS next FROM " + SqliteFile::quote(t.name));
    return rows.front()["next"].get<long long>();
}

long long ServerData::insert(const Table& t, const Json& row) {
    std::string names;
    Json values = Json::array();
    // Later duplicates (same column in other capitals) win, as in the client's row maps.
    Json byColumn = Json::object();
    // One unknown member refuses the whole row before any SQL runs, and the names that reach the
    // statement are the table's own.
    for (auto it = row.begin(); it != row.end(); ++it) {
        const std::string c = column(t, it.key());
        if (c.empty()) throw Refusal(422, "Unknown column " + it.key() + " in table " + t.name);
        byColumn[c] = it.value();
    }
    // Names and values are collected in the same pass, so that each "?" lines up with its column.
    for (auto it = byColumn.begin(); it != byColumn.end(); ++it) {
        names += (names.empty() ? "" : ", ") + SqliteFile::quote(it.key());
        values.push_back(it.value());
    }
    db_.run(
        "INSERT INTO " + SqliteFile::quote(t.name) + " (" + names + ") VALUES (" + placeholders(values.size()) + ")",
        values);
    return db_.lastInsertId();
}

Json ServerData::served(const Table& t, Json row) const {
    (void)t;
    // Removes status_sync, which the upload code reads but does not store. erase() returns the
    // next member, so the iterator moves on in the other branch alone.
    for (auto it = row.begin(); it != row.end();) {
        if (PlainText::lower(it.key()) == "status_sync")
            it = row.erase(it);
        else
            ++it;
    }
    return row;
}

void ServerData::addRow(const std::string& tableName, const Json& row) {
    if (!row.is_object()) throw std::invalid_argument("a row is a JSON object");
    Table t;
    // A Refusal carries an HTTP status for a request; a caller that adds rows directly gets
    // invalid_argument for an unknown table, an unknown column and an SQLite error alike.
    try {
        t = table(tableName);
    } catch (const Refusal&) {
        throw std::invalid_argument("no such table: " + tableName);
    }
    Json stored = row;
    if (!member(row, t.columns.front())) stored[t.columns.front()] = nextId(t);
    if (!column(t, "status").empty() && !member(row, "status")) stored["status"] = 1;
    try {
        insert(t, stored);
    } catch (const Refusal& refusal) {
        throw std::invalid_argument(refusal.what());
    } catch (const SqliteFile::Error& error) {
        throw std::invalid_argument(error.what());
    }
}

std::vector<Json> ServerData::rows(const std::string& tableName) {
    // Rows come as stored, with status_sync and with rows whose status is not 1, unlike what
    // served() and the collar queries give.
    const Table t = table(tableName);
    return db_.query("SELECT * FROM " + SqliteFile::quote(t.name) + " ORDER BY " +
                     SqliteFile::quote(t.columns.front()));
}

ServerData::Page ServerData::catalogPage(const std::string& catalog, long long page, long long size) {
    const auto d = definition(catalog);
    if (!d || (*d)["tipo_tabla_id"] != "1") throw Refusal(404, "Table not found");
    const Table t = table(catalog);
    Page out;
    out.total = db_.query("SELECT COUNT(*) AS n FROM " + SqliteFile::quote(t.name)).front()["n"].get<long long>();
    // Rounds up: 1001 rows at 500 a page give (1001 + 499) / 500 = 3 pages, and no rows give 0.
    // The size must be above zero.
    out.pages = (out.total + size - 1) / size;
    // Pages count from 1, so page 3 of 500 skips 1000 rows; a page past the end is empty but still
    // has the true counts. The fixed order keeps a row from showing up on two pages.
    for (auto& row : db_.query("SELECT * FROM " + SqliteFile::quote(t.name) + " ORDER BY " +
                                   SqliteFile::quote(t.columns.front()) + " LIMIT ? OFFSET ?",
                               Json::array({size, (page - 1) * size})))
        out.rows.push_back(served(t, std::move(row)));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Projects and collars, as the signed-in user may see them

std::vector<long long> ServerData::visibleProjects(const User& user) {
    std::vector<long long> ids;
    // A project is visible when it is assigned to the user or belongs to the user's company; one
    // that meets both conditions is still listed once, as a single scan finds it.
    for (const auto& row : db_.query("SELECT id FROM tb_projects WHERE id IN (SELECT id_project FROM tb_asignedproject"
                                     " WHERE id_usertinformation = ?) OR id_company = ? ORDER BY id",
                                     Json::array({user.id, user.company})))
        ids.push_back(row["id"].get<long long>());
    return ids;
}

// Asks the database on each call, so a changed assignment counts at once. Callers pass 0 for a row
// that names no project, which matches nothing unless a project has id 0.
bool ServerData::projectVisible(const User& user, long long project) {
    const auto ids = visibleProjects(user);
    return std::find(ids.begin(), ids.end(), project) != ids.end();
}

Json ServerData::projectsFor(const User& user) {
    const auto projects = visibleProjects(user);
    const Json ids = idList(projects);
    // For a user without projects this is "()", so the project and sub-project lists come out
    // empty while the user's own company can still be found.
    const std::string in = "(" + placeholders(projects.size()) + ")";
    Json data = Json::object();
    // Sets the member even when there are no rows, so that all five tables are present in the
    // answer.
    auto put = [&](const std::string& name, const std::vector<Json>& rows) {
        const Table t = table(name);
        Json list = Json::array();
        for (const auto& row : rows) list.push_back(withLowerId(served(t, row)));
        data[name] = std::move(list);
    };
    put("tb_projects", db_.query("SELECT * FROM tb_projects WHERE id IN " + in + " ORDER BY id", ids));
    put("tb_subprojects", db_.query("SELECT * FROM tb_subprojects WHERE id_project IN " + in + " ORDER BY id", ids));
    put("tb_asignedproject",
        db_.query("SELECT * FROM tb_asignedproject WHERE id_usertinformation = ? ORDER BY id", Json::array({user.id})));
    // The parameters follow the marks in the SQL: projects 3 and 8 with company 2 give [3, 8, 2],
    // two for the IN list and one for "OR Id = ?".
    Json companyParams = ids;
    companyParams.push_back(user.company);
    put("tb_companies", db_.query("SELECT * FROM tb_companies WHERE Id IN (SELECT id_company FROM tb_projects"
                                  " WHERE id IN " +
                                      in + ") OR Id = ? ORDER BY Id",
                                  companyParams));
    put("tb_company_geologist",
        db_.query("SELECT * FROM tb_company_geologist WHERE id_company = ? ORDER BY id", Json::array({user.company})));
    return data;
}

Json ServerData::collarsFor(const User& user, long long subProject, bool unknownRefused) {
    const auto sub = db_.query("SELECT id_project FROM tb_subprojects WHERE id = ?", Json::array({subProject}));
    // A sub-project that does not exist and one the user may not see get the same answer, so the
    // reply does not tell them apart.
    if (sub.empty() || !projectVisible(user, integer(sub.front()["id_project"]).value_or(0))) {
        if (unknownRefused) throw Refusal(404, "Sub-project not found");
        return Json::array();
    }
    Json list = Json::array();
    // The inner joins need the sub-project and its project to exist; the LEFT JOINs keep a collar
    // whose campaign, country or geologist is missing from its catalog, with a NULL name.
    for (const auto& row :
         db_.query("SELECT c.id, c.HoleId, p.name AS projectName, s.name AS subProjectName, c.Campaign,"
                   " cp.campaign AS campaignName, c.Country, co.country AS countryName, c.Geologist,"
                   " g.geologist AS geologistName, c.DateStart"
                   " FROM tb_collar c JOIN tb_subprojects s ON s.id = c.subproject"
                   " JOIN tb_projects p ON p.id = s.id_project"
                   " LEFT JOIN cat_campaign cp ON cp.id = c.Campaign"
                   " LEFT JOIN cat_country co ON co.Id = c.Country"
                   " LEFT JOIN cat_geologist g ON g.Id = c.Geologist"
                   " WHERE c.subproject = ? AND c.status = 1 ORDER BY c.id",
                   Json::array({subProject}))) {
        Json collar = Json::object();
        for (auto it = row.begin(); it != row.end(); ++it) {
            const std::string& key = it.key();
            // The two kinds treat NULL differently: a collar without a campaign goes out with
            // Campaign "0" and campaignName "".
            const bool isId = key == "id" || key == "Campaign" || key == "Country" || key == "Geologist";
            collar[key] = isId ? Json(idText(it.value())) : Json(text(it.value()));
        }
        list.push_back(std::move(collar));
    }
    return list;
}

// Finds a collar with status 1 that the user may see. The returned row has one extra member,
// srv_project: the project of its sub-project or, when that is gone, the collar's own. Without
// subProject the search covers all sub-projects.
std::optional<Json> ServerData::liveCollar(const User& user, const std::string& holeId,
                                           std::optional<long long> subProject) {
    std::string sql =
        "SELECT c.*, COALESCE(s.id_project, c.project) AS srv_project FROM tb_collar c"
        " LEFT JOIN tb_subprojects s ON s.id = c.subproject WHERE c.HoleId = ? AND c.status = 1";
    Json params = Json::array({holeId});
    if (subProject) {
        sql += " AND c.subproject = ?";
        params.push_back(*subProject);
    }
    // One HoleId can stand in several sub-projects, so rows the user may not see are passed over
    // and the lowest visible id wins.
    for (auto row : db_.query(sql + " ORDER BY c.id", params)) {
        const long long project = integer(row["srv_project"]).value_or(0);
        if (projectVisible(user, project)) return row;
    }
    return std::nullopt;
}

std::vector<ServerData::Table> ServerData::loggingTables() {
    std::vector<std::pair<long long, std::string>> order;
    for (const auto& d : definitions())
        if (d["tipo_tabla_id"] == "2")
            order.emplace_back(integer(d["order_table"]).value_or(0), d["nombre_tabla"].get<std::string>());
    // Sorted as numbers, since as texts "10" would come before "9"; a position that is no integer
    // counts as 0. The stable sort keeps tables of equal position in the order of definitions().
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Table> tables;
    for (const auto& [position, name] : order) tables.push_back(table(name));
    return tables;
}

Json ServerData::collarData(const User& user, const std::string& holeId) {
    auto collar = liveCollar(user, holeId);
    if (!collar) throw Refusal(404, "Collar not found");
    const long long collarId = (*collar)["id"].get<long long>();
    const long long project = integer((*collar)["srv_project"]).value_or(0);
    // srv_project comes from the query and is no column of the table, so it is read first and then
    // taken out of the answer.
    collar->erase("srv_project");
    const Table collars = table("tb_collar");
    Json data = Json::object();
    data["tb_collar"] = Json::array({served(collars, *collar)});
    Json projects = Json::array(), subProjects = Json::array();
    for (const auto& row : db_.query("SELECT * FROM tb_projects WHERE id = ?", Json::array({project})))
        projects.push_back(served(table("tb_projects"), row));
    for (const auto& row :
         db_.query("SELECT * FROM tb_subprojects WHERE id = ?", Json::array({(*collar)["subproject"]})))
        subProjects.push_back(served(table("tb_subprojects"), row));
    data["tb_projects"] = std::move(projects);
    data["tb_subprojects"] = std::move(subProjects);
    for (const auto& t : loggingTables()) {
        // tb_collar is already in the answer, and a table without a collar column cannot be
        // searched by collar.
        if (t.name == "tb_collar" || t.collarColumn.empty()) continue;
        Json list = Json::array();
        // The query names status, so a logging table with a collar column must have a status
        // column too.
        for (const auto& row :
             db_.query("SELECT * FROM " + SqliteFile::quote(t.name) + " WHERE " + SqliteFile::quote(t.collarColumn) +
                           " = ? AND status = 1 ORDER BY " + SqliteFile::quote(t.columns.front()),
                       Json::array({collarId})))
            list.push_back(served(t, row));
        // A logging table without rows is left out of the answer, while the collar, project and
        // sub-project lists are set in any case.
        if (!list.empty()) data[t.name] = std::move(list);
    }
    return data;
}

// ---------------------------------------------------------------------------------------------
// Upload

int ServerData::syncCode(const Json& row, const std::string& tableName) {
    // 1 and 6 change nothing, 2 edits a row or adds it when it is gone, 3 deletes, 4 and 5 add.
    // The text "4" is accepted like the number 4.
    const Json* value = member(row, "status_sync");
    const auto code = value ? integer(*value) : std::nullopt;
    if (!code || *code < 1 || *code > 6) throw Refusal(422, "A row of " + tableName + " has no valid status_sync");
    return static_cast<int>(*code);
}

// Returns the collar's id after an insert or update, -1 after a deletion and 0 when nothing was to
// be done. serverId carries the id on to the logging rows; codes 1 and 6 leave it as it was, and
// applyUpload then looks the collar up itself.
long long ServerData::applyCollarRow(const User& user, const std::string& holeId, const Json& row,
                                     std::optional<long long>& serverId) {
    const int code = syncCode(row, "tb_collar");
    if (code == 1 || code == 6) return 0;  // unchanged, or never known to the server
    const Table t = table("tb_collar");
    // The key of the upload entry decides which collar is meant, so a row may leave HoleId out or
    // null but may not contradict it.
    if (const Json* hole = member(row, "HoleId"); hole && !hole->is_null() && text(*hole) != holeId)
        throw Refusal(422, "The tb_collar row of " + holeId + " names another HoleId");
    const Json* subValue = member(row, "subproject");
    const std::optional<long long> subProject = subValue ? integer(*subValue) : std::nullopt;

    // Everything but the server's own columns: its id, the lock, the row state.
    Json values = Json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        const std::string c = column(t, it.key());
        if (c == "id" || c == "candado" || c == "status" || c == "status_sync") continue;
        values[c] = it.value();
    }
    // Set from the entry's key, which also fills in a HoleId that was missing or null.
    values["HoleId"] = holeId;

    // With a sub-project in the row, the search stays inside it: a new collar "DH-1" in
    // sub-project 5 does not collide with a "DH-1" in sub-project 4.
    auto existing = liveCollar(user, holeId, subProject);
    if (code == 3) {
        // A collar that is not found still counts as deleted, so sending the same deletion twice
        // is no error.
        if (existing) {
            if (integer((*existing)["candado"]).value_or(0) == 1)
                throw Refusal(422, "The collar " + holeId + " is locked");
            const long long id = (*existing)["id"].get<long long>();
            // The logging rows are removed by the collar's id, table by table, or they would stay
            // behind pointing to a collar that is gone.
            for (const auto& logging : loggingTables())
                if (!logging.collarColumn.empty())
                    db_.run("DELETE FROM " + SqliteFile::quote(logging.name) + " WHERE " +
                                SqliteFile::quote(logging.collarColumn) + " = ?",
                            Json::array({id}));
            db_.run("DELETE FROM tb_collar WHERE id = ?", Json::array({id}));
        }
        serverId.reset();
        return -1;
    }
    // Codes 4 and 5 announce a new collar, so a live one of that name is a conflict; code 2 goes
    // on to the update.
    if (existing && (code == 4 || code == 5)) throw Refusal(422, "HoleId already exists");
    if (existing) {
        if (integer((*existing)["candado"]).value_or(0) == 1) throw Refusal(422, "The collar " + holeId + " is locked");
        const long long id = (*existing)["id"].get<long long>();
        std::string assignments;
        Json params = Json::array();
        // Builds a text such as "HoleId" = ?, "Country" = ? with the parameters in the same order;
        // the id for the WHERE clause must be appended after them. values holds at least HoleId,
        // so the SET list is never empty.
        for (auto it = values.begin(); it != values.end(); ++it) {
            assignments += (assignments.empty() ? "" : ", ") + SqliteFile::quote(it.key()) + " = ?";
            params.push_back(it.value());
        }
        params.push_back(id);
        db_.run("UPDATE tb_collar SET " + assignments + " WHERE id = ?", params);
        serverId = id;
        return id;
    }
    // A new collar (or an edited one the server no longer holds): it needs a sub-project the
    // user may see, and gets an id of the server's own.
    const auto sub = subProject
                         ? db_.query("SELECT id_project FROM tb_subprojects WHERE id = ?", Json::array({*subProject}))
                         : std::vector<Json>{};
    // Three cases end here alike: no sub-project in the row, one that does not exist, and one the
    // user may not see.
    if (sub.empty() || !projectVisible(user, integer(sub.front()["id_project"]).value_or(0)))
        throw Refusal(422, "Unknown sub-project for collar " + holeId);
    const long long id = nextId(t);
    values["id"] = id;
    // Taken from the sub-project and not from the upload, so that the collar's project and
    // sub-project agree.
    values["project"] = sub.front()["id_project"];
    values["status"] = 1;
    values["candado"] = 0;
    insert(t, values);
    serverId = id;
    return id;
}

void ServerData::applyLoggingRow(const Table& t, long long collarId, const Json& row) {
    const int code = syncCode(row, t.name);
    if (code == 1 || code == 6) return;
    const std::string key = t.columns.front();
    const Json* idValue = member(row, key);
    const auto id = idValue ? integer(*idValue) : std::nullopt;
    // Matching the collar as well as the key keeps a row of another collar untouched, even when
    // the upload names its id. The parameters are the row id and then the collar id.
    const std::string where =
        " WHERE " + SqliteFile::quote(key) + " = ? AND " + SqliteFile::quote(t.collarColumn) + " = ?";
    if (code == 3) {
        // A deletion without a usable id, or of a row that is not there, is passed over without an
        // error.
        if (id) db_.run("DELETE FROM " + SqliteFile::quote(t.name) + where, Json::array({*id, collarId}));
        return;
    }
    Json values = Json::object();
    for (auto it = row.begin(); it != row.end(); ++it) {
        const std::string c = column(t, it.key());
        if (c == key || c == "status" || c == "status_sync") continue;
        values[c] = it.value();
    }
    // Replaces whatever collar id the upload carries by the server's own, since the client may
    // know the collar under another number.
    values[t.collarColumn] = collarId;
    values["status"] = 1;
    if (code == 2 && id) {
        std::string assignments;
        Json params = Json::array();
        for (auto it = values.begin(); it != values.end(); ++it) {
            assignments += (assignments.empty() ? "" : ", ") + SqliteFile::quote(it.key()) + " = ?";
            params.push_back(it.value());
        }
        // These two belong to the WHERE clause, so they go after the SET values and in its order:
        // row id, then collar id.
        params.push_back(*id);
        params.push_back(collarId);
        if (db_.run("UPDATE " + SqliteFile::quote(t.name) + " SET " + assignments + where, params) > 0) return;
        // The server no longer holds the edited row: keep the edit as a new row.
    }
    Json inserted = Json::object();
    // The id in the upload is not used for an insert; the row gets the next free one on the
    // server.
    inserted[key] = nextId(t);
    for (auto it = values.begin(); it != values.end(); ++it) inserted[it.key()] = it.value();
    insert(t, inserted);
}

void ServerData::applyUpload(const User& user, const Json& payload) {
    // The expected form is [{"DH-1": [{"tb_collar": [row, ...]}, {"<logging table>": [row,
    // ...]}]}]: collars by HoleId, each with a list of objects that map a table name to its rows.
    if (!payload.is_array()) throw Refusal(422, "arreglo_datos_sincro must be a JSON list");
    // Check the whole shape first, so that nothing is applied from a payload that is refused.
    struct Entry {
        std::string holeId;
        // The pointers lead into payload, which outlives the entries, so the rows are not copied
        // and payload must not change meanwhile.
        std::vector<std::pair<Table, const Json*>> tables;
    };
    std::vector<Entry> entries;
    for (const auto& element : payload) {
        if (!element.is_object() || element.empty())
            throw Refusal(422, "Each element of arreglo_datos_sincro must be an object keyed by HoleId");
        for (auto it = element.begin(); it != element.end(); ++it) {
            Entry entry{it.key(), {}};
            if (!it.value().is_array()) throw Refusal(422, "The tables of collar " + it.key() + " must be a list");
            for (const auto& tableEntry : it.value()) {
                if (!tableEntry.is_object())
                    throw Refusal(422, "Each table entry of collar " + it.key() + " must be an object");
                for (auto tt = tableEntry.begin(); tt != tableEntry.end(); ++tt) {
                    const auto d = definition(tt.key());
                    if (!d || (*d)["tipo_tabla_id"] != "2") throw Refusal(422, "Unknown table: " + tt.key());
                    const Table t = table(tt.key());
                    if (!tt.value().is_array()) throw Refusal(422, "The rows of " + tt.key() + " must be a list");
                    for (const auto& row : tt.value()) {
                        if (!row.is_object()) throw Refusal(422, "A row of " + tt.key() + " is not an object");
                        for (auto c = row.begin(); c != row.end(); ++c)
                            if (column(t, c.key()).empty())
                                throw Refusal(422, "Unknown column " + c.key() + " in table " + t.name);
                        // Called for its check alone: a bad status_sync throws here, before
                        // anything has been written.
                        syncCode(row, t.name);
                    }
                    entry.tables.emplace_back(t, &tt.value());
                }
            }
            entries.push_back(std::move(entry));
        }
    }
    // Refusals that depend on stored data, such as a locked collar or a HoleId already taken, can
    // still be thrown here, with earlier entries already applied, so all entries share one
    // transaction.
    db_.transaction([&] {
        for (const auto& entry : entries) {
            std::optional<long long> serverId;
            bool collarDeleted = false;
            // Collar rows go first wherever they stand in the list, because the logging rows need
            // the server's collar id, which a new collar gets here.
            for (const auto& [t, rows] : entry.tables)
                if (t.name == "tb_collar")
                    for (const auto& row : *rows)
                        if (applyCollarRow(user, entry.holeId, row, serverId) < 0) collarDeleted = true;
            if (collarDeleted) continue;  // its rows went with it
            for (const auto& [t, rows] : entry.tables) {
                if (t.name == "tb_collar") continue;
                for (const auto& row : *rows) {
                    // Skipped before the collar is looked up, so that an entry with nothing but
                    // unchanged rows is not refused for a locked or unknown collar.
                    const int code = syncCode(row, t.name);
                    if (code == 1 || code == 6) continue;
                    if (!serverId) {
                        // Reached when the upload did not change the collar itself, so the lock
                        // has not been tested yet. The id found is kept in serverId, so this runs
                        // once for the entry.
                        const auto collar = liveCollar(user, entry.holeId);
                        if (!collar) throw Refusal(404, "Collar not found: " + entry.holeId);
                        if (integer((*collar)["candado"]).value_or(0) == 1)
                            throw Refusal(422, "The collar " + entry.holeId + " is locked");
                        serverId = (*collar)["id"].get<long long>();
                    }
                    applyLoggingRow(t, *serverId, row);
                }
            }
        }
    });
}

}  // namespace kelmaro
