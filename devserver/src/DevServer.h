#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelmaro {

// A stand-in for the company's server: speaks its HTTP API on 127.0.0.1, keeps its data in an
// SQLite file of its own and can be told to fail in every way the client must survive.
class DevServer {
public:
    struct Options {
        std::string dataDir;   // folder of its SQLite file; empty: a temporary folder removed on stop
        int port = 0;          // 0: an ephemeral port
        bool demoData = true;  // seed from devserver/data/ on first start
    };

    // One request as received: path, headers, decoded fields (form or multipart) and raw body.
    struct Request {
        std::string path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string body;
        std::string header(const std::string& name) const;  // case-insensitive, empty when absent
        std::string field(const std::string& name) const;   // empty when absent
        bool hasField(const std::string& name) const;
    };

    explicit DevServer(Options options);
    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own; false when it cannot bind.
    bool start();
    void stop();
    int port() const;
    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"

    // Fault forms 'a' to 'l', 'n' and 'o' of the contract for the next `count` calls of the path (with or
    // without its leading "/"); a negative count keeps the fault until clearFailures(), 0 removes it.
    // `variant` picks among a form's alternatives:
    //   a: 0 data null, 1 no data member
    //   b: 0 {"message":..}, 1 {}, 2 a JSON list, 3 a number as message
    //   c: 500 {"message":..}
    //   d: 500 text/html
    //   e: 200 text/html
    //   f: 0 a JSON list, 1 status as text, 2 message as number, 3 code as text
    //   g: stall before the status line for `variant` ms (0: setStallMs), then answer as usual; the
    //      stall ends early when the client closes the connection or the server stops
    //   h: headers at once, then the usual body trickled (setTrickle; `variant` > 0: ms per step)
    //   i: connection shut without an answer (Qt sends such a request once more: give a count of 2
    //      per call that is to fail)
    //   j: invalid UTF-8 bytes inside a JSON envelope
    //   k: the usual answer after `variant` ms (0: 1000)
    //   l: 200 with an envelope whose data nests `variant` lists deep (0: 100,000; about 2 bytes
    //      a level)
    //   n: 200 with its headers and the first `variant` bytes of an envelope, then no byte more:
    //      the connection is dropped when the client closes its end or after setStallMs()
    //   o: 200 with an envelope whose data list of texts is streamed without a length, as fast as
    //      the client takes it, until the client closes its end (0) or, `variant` > 0, until the
    //      body is `variant` MiB long, where the envelope is closed (oversizeBytesSent())
    // Forms a-f, i, j, l, n and o answer without doing what was asked; g, h and k do it.
    void setFailure(const std::string& path, char form, int count = 1, int variant = 0);
    void clearFailures();
    void setDelay(const std::string& path, int ms);  // every call of the path, until set to 0
    void setCatalogUpdated(const std::string& catalog, const std::string& time);
    void addServerRow(const std::string& table, const nlohmann::ordered_json& row);
    std::string issueToken(const std::string& username);

    // Knobs beyond the fault forms.
    enum class DefinitionKnob {
        DuplicateId,            // the table's id is the id of the table served before it
        RejectedSql,            // a CREATE text SQLite refuses
        TipoAsNumber,           // "tipo_tabla_id" as a JSON number
        HostileMultiStatement,  // the CREATE text followed by "; DROP TABLE IF EXISTS tb_collar"
    };
    void setDefinitionKnob(const std::string& table, DefinitionKnob knob);
    // The table's definitions carry this CREATE text instead of their own (before any knob);
    // clearDefinitionKnobs() takes it back too.
    void setCreateText(const std::string& table, const std::string& sql);
    void clearDefinitionKnobs();
    void setSignInRefusalAsHttp401(bool on);                 // refused sign-in as HTTP 401 {"message":..}
    void setWwwAuthenticate(bool on);                        // a WWW-Authenticate header on every 401
    void setCharsetOmitted(bool on);                         // Content-Type "application/json" without charset
    void setPagesZero(const std::string& catalog, bool on);  // "paginas" "0" while rows are there
    // Every page of the catalog announces these "paginas" and "registros_totales" texts instead of
    // its own counts (its rows stay as they are); two empty texts end it.
    void setPagesAnnounced(const std::string& catalog, const std::string& paginas, const std::string& registrosTotales);
    // An entry of the catalog list served from memory, for what the server's own file cannot hold (a
    // name SQLite keeps for itself, an id another table has, an entry of another kind): listed by
    // sincronizar/obtener_tablas after the stored catalogs, its members as given (with a past
    // "ultima_actualizacion" when it has none), and its `rows` served 500 a page by
    // sincronizar/registros_datos_tabla under its "nombre_tabla".
    void addListedCatalog(const nlohmann::ordered_json& definition, const std::vector<nlohmann::ordered_json>& rows);
    // A fault on one page of a catalog's rows: the forms of setFailure, plus 'm': the usual page
    // without its "registros" member.
    void setPageFailure(const std::string& catalog, int page, char form, int count = 1, int variant = 0);
    void setUnknownSubProjectRefused(bool on);   // collar list of an unknown sub-project: status false
    void setStallMs(int ms);                     // forms g and n (default 90000, beyond the client's 60 s)
    void setTrickle(int bytes, int intervalMs);  // form h (default 8 bytes every 100 ms)
    // The next `count` calls of the path get exactly this answer (before any fault form).
    // The body bytes written for the latest form-o answer (as far as the client took them).
    long long oversizeBytesSent() const;
    void setAnswer(const std::string& path, int httpStatus, const std::string& body,
                   const std::string& contentType = "application/json; charset=utf-8", int count = 1);
    void addUser(const std::string& username, const std::string& password, const nlohmann::ordered_json& userInfo);
    std::vector<nlohmann::ordered_json> serverRows(const std::string& table) const;  // in key order
    std::string dataDir() const;
    // The demo users' names and passwords, as the demo data sets them.
    static std::vector<std::pair<std::string, std::string>> demoUsers();

    // Paths are logged without their leading "/", e.g. "sincronizar/lista_tablas".
    std::vector<Request> requests() const;
    void clearRequests();  // the uploads too
    // Every "arreglo_datos_sincro" received that parsed as JSON, refused ones included.
    std::vector<nlohmann::ordered_json> uploads() const;

    // The table definitions it serves (the single source of the tables' CREATE texts):
    // [{"id","nombre_tabla","tipo_tabla_id","order_table","create_tabla_sqllite"}, ...]
    static nlohmann::ordered_json tableDefinitions();
    static std::string createText(const std::string& table);  // empty when unknown

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelmaro
