#pragma once
// The raw floor the bulk paths are measured against: the same SQL through
// the sqlite3 C API, on its own handle, with nothing between the values and
// the statements.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rawsqlite {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Db {
public:
    explicit Db(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            throw Error(sqlite3_errmsg(h));
        exec("PRAGMA foreign_keys=ON");
    }
    ~Db() { sqlite3_close(h); }
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;
    void exec(const char *sql)
    {
        char *msg = nullptr;
        if (sqlite3_exec(h, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
            const std::string text = msg ? msg : "exec failed";
            sqlite3_free(msg);
            throw Error(text);
        }
    }
    void exec(const QString &sql) { exec(sql.toUtf8().constData()); }
    sqlite3 *h = nullptr;
};

class Stmt {
public:
    Stmt(Db &db, const QString &sql) : db_(db)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db.h, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(db.h));
    }
    ~Stmt() { sqlite3_finalize(s); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    bool row()
    {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        sqlite3_reset(s);
        if (rc != SQLITE_DONE) throw Error(sqlite3_errmsg(db_.h));
        return false;
    }
    int run()
    {
        while (row()) {
        }
        return sqlite3_changes(db_.h);
    }
    sqlite3_stmt *s = nullptr;

private:
    Db &db_;
};

// Rows kept in memory as a plain C program would keep them: a small cell per
// value, texts one after another in one buffer; bound again without a copy.
class Rows {
public:
    struct Cell {
        int type = SQLITE_NULL;
        int size = 0;          // bytes of a text or blob
        sqlite3_int64 value = 0; // the integer, the real's bits, or where the text is kept
    };

    // Every row the statement gives.
    void read(Stmt &q)
    {
        columns = sqlite3_column_count(q.s);
        while (q.row())
            for (int c = 0; c < columns; ++c) {
                Cell cell;
                cell.type = sqlite3_column_type(q.s, c);
                if (cell.type == SQLITE_INTEGER) {
                    cell.value = sqlite3_column_int64(q.s, c);
                } else if (cell.type == SQLITE_FLOAT) {
                    const double d = sqlite3_column_double(q.s, c);
                    std::memcpy(&cell.value, &d, sizeof d);
                } else if (cell.type != SQLITE_NULL) {
                    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(q.s, c));
                    cell.size = sqlite3_column_bytes(q.s, c);
                    char *to = keep(size_t(cell.size));
                    if (cell.size) std::memcpy(to, bytes, size_t(cell.size));
                    cell.value = sqlite3_int64(reinterpret_cast<std::intptr_t>(to));
                }
                cells.push_back(cell);
            }
    }
    size_t count() const { return columns ? cells.size() / size_t(columns) : 0; }
    const Cell &at(size_t row, int column) const { return cells[row * size_t(columns) + size_t(column)]; }
    sqlite3_int64 integer(size_t row, int column) const
    {
        const Cell &c = at(row, column);
        return c.type == SQLITE_INTEGER ? c.value : 0;
    }
    std::string_view text(size_t row, int column) const
    {
        const Cell &c = at(row, column);
        if (c.type != SQLITE_TEXT && c.type != SQLITE_BLOB) return {};
        return std::string_view(reinterpret_cast<const char *>(std::intptr_t(c.value)), size_t(c.size));
    }
    // Blanks (and other white space) only, or nothing.
    bool blank(size_t row, int column) const
    {
        for (char ch : text(row, column))
            if (ch != ' ' && (ch < '\t' || ch > '\r')) return false;
        return true;
    }
    void bind(sqlite3_stmt *s, int at, size_t row, int column) const
    {
        const Cell &c = this->at(row, column);
        switch (c.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(s, at, c.value); break;
        case SQLITE_FLOAT: {
            double d;
            std::memcpy(&d, &c.value, sizeof d);
            sqlite3_bind_double(s, at, d);
            break;
        }
        case SQLITE_NULL: sqlite3_bind_null(s, at); break;
        case SQLITE_BLOB: sqlite3_bind_blob(s, at, text(row, column).data(), c.size, SQLITE_STATIC); break;
        default: sqlite3_bind_text(s, at, text(row, column).data(), c.size, SQLITE_STATIC); break;
        }
    }
    int columns = 0;

private:
    // Room for `n` bytes that never moves: texts go in blocks of a megabyte.
    char *keep(size_t n)
    {
        constexpr size_t kBlock = 1 << 20;
        if (blocks.empty() || used + n > kBlock) {
            blocks.push_back(std::make_unique<char[]>(std::max(kBlock, n)));
            used = 0;
        }
        char *at = blocks.back().get() + used;
        used += n;
        return at;
    }
    std::deque<Cell> cells; // grows without moving what it holds
    std::vector<std::unique_ptr<char[]>> blocks;
    size_t used = 0;
};

} // namespace rawsqlite
