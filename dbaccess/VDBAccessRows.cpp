// VDBAccess: the row readers: the driver's values of a row as VDBRows and
// JSON hand them, prepared reads into VDBRows and the slices of a day.
#include <QJsonObject>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVarLengthArray>

#include "VDBAccess.h"
#include "VDBAccessParts.h"
#include "VDBThread.h"

using namespace VDBAccessParts;

namespace {
// The type the driver gives an undeclared column by the first row's value.
int storedType(int storage)
{
    // The result is a QVariant type so that codecOf can treat it like a declared one. A null value
    // takes the default, and codecOf turns Invalid into Skip, so an undeclared column whose first
    // row holds null is left out of the result.
    switch (storage) {
        case SQLITE_INTEGER:
            return QVariant::Int;
        case SQLITE_FLOAT:
            return QVariant::Double;
        case SQLITE_BLOB:
            return QVariant::ByteArray;
        case SQLITE_TEXT:
            return QVariant::String;
        default:
            return QVariant::Invalid;
    }
}
}  // namespace

// A row's place in a day's order: its time as stored, and its rowid.
struct VDBAccess::RowKey
{
    // The SQLite storage class decides which of the value fields below counts. The others may
    // still hold an earlier row's value, which bind does not look at.
    int type = SQLITE_NULL;
    qint64 integer = 0;
    double real = 0;
    QByteArray bytes;
    qint64 rowId = 0;

    void take(sqlite3_stmt* st, int timeColumn, int rowIdColumn)
    {
        // Read in place: the statement's connection is this thread's alone.
        sqlite3_value* time = sqlite3_column_value(st, timeColumn);
        type = sqlite3_value_type(time);
        if (type == SQLITE_INTEGER) {
            integer = sqlite3_value_int64(time);
        } else if (type == SQLITE_FLOAT) {
            real = sqlite3_value_double(time);
        } else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
            // The pointer is fetched before the length, because sqlite3_value_text may convert the
            // value and sqlite3_value_bytes then counts the converted bytes.
            const void* p = type == SQLITE_TEXT
                                ? static_cast<const void*>(sqlite3_value_text(time))
                                : sqlite3_value_blob(time);
            bytes.resize(sqlite3_value_bytes(time));
            // SQLite returns a null pointer for an empty blob, so there is nothing to copy from in
            // that case.
            if (p && !bytes.isEmpty())
                std::memcpy(bytes.data(), p, size_t(bytes.size()));
        }
        rowId = sqlite3_value_int64(sqlite3_column_value(st, rowIdColumn));
    }

    // Binds the time as it was stored.
    int bind(sqlite3_stmt* st, int index) const
    {
        // SQLite sorts nulls, numbers, text and blobs as separate classes. A key bound in another
        // class than the stored one could compare at a different place in the day and lose or
        // repeat rows.
        switch (type) {
            case SQLITE_INTEGER:
                return sqlite3_bind_int64(st, index, integer);
            case SQLITE_FLOAT:
                return sqlite3_bind_double(st, index, real);
            case SQLITE_TEXT:
                // SQLite must copy the bytes: readDay binds the anchor's key and then has
                // readBound overwrite that same key while the statement is still being stepped.
                return sqlite3_bind_text(st, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
            case SQLITE_BLOB:
                return sqlite3_bind_blob(st, index, bytes.constData(), bytes.size(),
                                         SQLITE_TRANSIENT);
            default:
                return sqlite3_bind_null(st, index);
        }
    }
};

// Where the last read of a day slice ended while the file stayed as it was:
// the read of the rows after it starts from the last row's key, not by
// stepping over the rows before it.
struct VDBAccess::DayAnchor
{
    // The state of the file as fileState gave it. The starting -1 matches no read that goes on,
    // since readDay demands a version of 0 or more.
    qint64 version = -1;
    qint64 changes = -1;
    int next = 0;  // the offset of the row after the last one read
    RowKey last;
};

// A value whose storage class fits the column's kind is converted directly. Everything else goes
// through cellValue, so both ways must give the same kind of result for a column.
QVariant VDBAccess::ColumnCodec::read(sqlite3_stmt* st, int column, LocalDays& days) const
{
    const int storage = sqlite3_column_type(st, column);
    switch (kind) {
        case Integer:
            if (storage == SQLITE_INTEGER)
                return intOf(st, column);
            break;
        case Floating:
            if (storage == SQLITE_FLOAT)
                return sqlite3_column_double(st, column);
            break;
        case DateText:
            if (storage == SQLITE_TEXT) {
                // The plain form is tried on the raw bytes first, and only text it does not accept
                // is turned into a QString for the slower conversion.
                qint64 ms = 0;
                if (days.plain(sqlite3_column_text(st, column), sqlite3_column_bytes(st, column),
                               &ms))
                    return ms;
                return days.msecs(text16(st, column));
            }
            break;
        case Text:
            if (storage == SQLITE_TEXT)
                return textOf(st, column);
            break;
        default:
            break;
    }
    return cellValue(*this, driverValue(st, column), days);
}

namespace {
// Room for n UTF-16 units at the end of rows' texts, at an even offset.
ushort* reserveUnits(VDBCell* cell, int n, VDBRows* rows)
{
    // The start is rounded up to an even offset so that the units can be written as ushort: a
    // buffer of 5 bytes gives offset 6, one of 6 bytes stays at 6. The returned pointer holds only
    // until the bytes grow again, as the resize may move them.
    cell->form = VDBCell::Utf16;
    cell->at = (rows->bytes.size() + 1) & ~1;
    rows->bytes.resize(cell->at + n * int(sizeof(ushort)));
    return reinterpret_cast<ushort*>(rows->bytes.data() + cell->at);
}

// Appends a whole cell of its own, so a caller must not append another for the same value. The
// size is counted in UTF-16 units, not bytes.
void putText16(const QString& text, VDBRows* rows)
{
    VDBCell cell;
    cell.size = text.size();
    std::memcpy(reserveUnits(&cell, cell.size, rows), text.constData(),
                size_t(cell.size) * sizeof(ushort));
    rows->cells.append(cell);
}
}  // namespace

// Each call appends exactly one cell, whichever way it leaves. Cells carry no row or column
// number, so a value that added none or two would shift all cells after it.
void VDBAccess::ColumnCodec::put(sqlite3_stmt* st, int column, LocalDays& days,
                                 VDBRows* rows) const
{
    // The value read in place: the statement's connection is this thread's alone.
    sqlite3_value* stored = sqlite3_column_value(st, column);
    const int storage = sqlite3_value_type(stored);
    VDBCell cell;
    switch (kind) {
        case Integer:
            if (storage == SQLITE_INTEGER) {
                const qint64 v = sqlite3_value_int64(stored);
                // Only a value within the range of int is stored directly. One such as 2147483648
                // leaves the switch and is converted the way read does it.
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                    cell.number = v;
                    rows->cells.append(cell);
                    return;
                }
            }
            break;
        case Floating:
            if (storage == SQLITE_FLOAT) {
                cell.form = VDBCell::Real;
                cell.real = sqlite3_value_double(stored);
                rows->cells.append(cell);
                return;
            }
            break;
        case DateText:
            // The milliseconds are written straight into the cell. If the text is not in the plain
            // form, the fallback below sets the value anew.
            if (storage == SQLITE_TEXT &&
                days.plain(sqlite3_value_text(stored), sqlite3_value_bytes(stored),
                           &cell.number)) {
                rows->cells.append(cell);
                return;
            }
            break;
        case Text:
            if (storage == SQLITE_TEXT) {
                const unsigned char* p = sqlite3_value_text(stored);
                const int n = sqlite3_value_bytes(stored);
                // The text pointer can be null when SQLite runs out of memory; the value then
                // takes the general way below.
                if (!p)
                    break;
                cell.form = VDBCell::Latin1;
                cell.at = rows->bytes.size();
                // Text is stored in the narrowest form that holds it. ASCII bytes are the same in
                // Latin-1, so they are appended without conversion.
                if (isAscii(p, n)) {
                    cell.size = n;
                    rows->bytes.append(reinterpret_cast<const char*>(p), n);
                    rows->cells.append(cell);
                    return;
                }
                // Latin-1 never needs more bytes than UTF-8, so n is room enough. For "é", 2 bytes
                // are reserved, 1 is written and the second resize gives the other back.
                rows->bytes.resize(cell.at + n);
                const int bytes = latin1Units(p, n, rows->bytes.data() + cell.at);
                if (bytes >= 0) {
                    cell.size = bytes;
                    rows->bytes.resize(cell.at + bytes);
                    rows->cells.append(cell);
                    return;
                }
                // Drops the failed Latin-1 attempt, so that the units start right after the
                // previous text, apart from a padding byte.
                rows->bytes.resize(cell.at);
                // A UTF-8 text has at least as many bytes as UTF-16 units, so n units are enough.
                // For "中" n is 3: 6 bytes are reserved, 1 unit is written and the buffer is cut to
                // 2 bytes past the start.
                const int units = plainUtf8Units(p, n, reserveUnits(&cell, n, rows));
                if (units >= 0) {
                    cell.size = units;
                    rows->bytes.resize(cell.at + units * int(sizeof(ushort)));
                    rows->cells.append(cell);
                    return;
                }
                // Takes back the reserved units; putText16 then builds a fresh cell, and the one
                // prepared here is dropped.
                rows->bytes.resize(cell.at);
                putText16(text16(st, column), rows);
                return;
            }
            break;
        default:
            break;
    }
    // Any other value as read gives it, turned as the rows' readers turn it.
    const QVariant value = read(st, column, days);
    switch (rowsKind()) {
        case VDBRows::Integer:
            cell.number = value.toInt();
            break;
        case VDBRows::Floating:
            cell.form = VDBCell::Real;
            cell.real = value.toDouble();
            break;
        case VDBRows::Date:
            cell.number = value.toLongLong();
            break;
        default:
            // putText16 has already appended the cell, so this case returns instead of reaching
            // the append below.
            putText16(value.toString(), rows);
            return;
    }
    rows->cells.append(cell);
}

VDBAccess::ColumnCodec VDBAccess::codecOf(const QString& name, int type)
{
    ColumnCodec codec;
    codec.name = name;
    switch (type) {
        case QVariant::Int:
        case QVariant::UInt:
        case QVariant::LongLong:
        // All integer types share one kind, whose values cellValue narrows to int.
        case QVariant::ULongLong:
            codec.kind = ColumnCodec::Integer;
            break;
        case QVariant::Double:
            codec.kind = ColumnCodec::Floating;
            break;
        case QVariant::String: {
            // A text column counts as a date when its name contains DATE or TIME anywhere, in any
            // case: LastModifyDate becomes DateText, while Code stays Text. Renaming a column can
            // therefore change how its values are read.
            const QString upper = name.toUpper();
            codec.kind =
                upper.contains(QLatin1String("DATE")) || upper.contains(QLatin1String("TIME"))
                    ? ColumnCodec::DateText
                    : ColumnCodec::Text;
            break;
        }
        case QVariant::Date:
        case QVariant::DateTime:
            codec.kind = ColumnCodec::DateValue;
            break;
        default:
            // Types not listed above, byte arrays among them, are left out of rows and JSON.
            codec.kind = ColumnCodec::Skip;
            break;
    }
    return codec;
}

QVector<VDBAccess::ColumnCodec> VDBAccess::columnCodecs(const QSqlQuery& query)
{
    const QSqlRecord record = query.record();
    // Skipped columns keep their place, so that index i means the same column in the codecs and in
    // the record's values.
    QVector<ColumnCodec> codecs(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        codecs[i] = codecOf(field.name(), int(field.type()));
    }
    return codecs;
}

// Declared columns have fixed codecs, cached in the statement on the first call. Undeclared ones
// are chosen anew for each run from its first row, so with hasRow the statement must be standing
// on that row.
QVector<VDBAccess::ColumnCodec> VDBAccess::rowCodecs(const Prepared& statement, bool hasRow)
{
    const int n = statement.names.size();
    if (!statement.codecsMade) {
        statement.codecs.resize(n);
        for (int i = 0; i < n; ++i) {
            const int type = statement.declared.at(i);
            statement.codecs[i] = codecOf(statement.names.at(i), type);
            if (type != QVariant::Invalid)
                continue;
            statement.undeclared.append(i);
            // Five codecs are stored for each undeclared column, in the order of SQLite's storage
            // classes from SQLITE_INTEGER (1) to SQLITE_NULL (5). The index computed below depends
            // on this order and number.
            for (int storage = SQLITE_INTEGER; storage <= SQLITE_NULL; ++storage)
                statement.storedCodecs.append(codecOf(statement.names.at(i), storedType(storage)));
        }
        statement.codecsMade = true;
    }
    // Without a row an undeclared column keeps the codec made from Invalid, which is Skip, so an
    // empty result does not list that column.
    if (!hasRow || statement.undeclared.isEmpty())
        return statement.codecs;
    // The choice is made in a copy, because the next run's first row may hold other storage
    // classes.
    QVector<ColumnCodec> codecs = statement.codecs;
    for (int k = 0; k < statement.undeclared.size(); ++k) {
        const int i = statement.undeclared.at(k);
        const int storage = sqlite3_column_type(statement.st, i);
        // For the second undeclared column (k = 1) holding text (3), the index is 1 * 5 + 3 - 1 =
        // 7, the third of that column's five codecs.
        codecs[i] = storage >= SQLITE_INTEGER && storage <= SQLITE_NULL
                        ? statement.storedCodecs.at(k * 5 + storage - SQLITE_INTEGER)
                        : codecOf(statement.names.at(i), storedType(storage));
    }
    return codecs;
}

QVariant VDBAccess::cellValue(const ColumnCodec& codec, const QVariant& value, LocalDays& days)
{
    // The general conversion, for values of whatever type. QVariant gives 0 for a number it cannot
    // convert, so bad input yields a default value and no error.
    switch (codec.kind) {
        case ColumnCodec::Integer:
            return value.toInt();
        case ColumnCodec::Floating:
            return value.toDouble();
        case ColumnCodec::DateText:
            // A missing or unreadable date is 0, which readers take as no date.
            return days.msecs(value.toString());
        case ColumnCodec::DateValue: {
            const QDateTime time = value.toDateTime();
            // An invalid time gives 0 here too, in the same 64-bit type as a valid one.
            return time.isValid() ? time.toMSecsSinceEpoch() : qint64(0);
        }
        default: {
            const QString text = value.toString();
            return text.isNull() ? QString(QLatin1String("")) : text;
        }
    }
}


// The values must be indexed like the codecs, with the skipped columns still in them.
QJsonObject VDBAccess::recordToJson(const QVector<ColumnCodec>& codecs,
                                    const QVector<QVariant>& values, LocalDays& days)
{
    QJsonObject object;
    for (int i = 0; i < codecs.size(); ++i) {
        const ColumnCodec& codec = codecs.at(i);
        if (codec.kind == ColumnCodec::Skip)
            continue;
        object.insert(codec.name,
                      VDBRows::json(codec.rowsKind(), cellValue(codec, values.at(i), days)));
    }
    // Inserted last, so it replaces a column of the same name.
    object.insert(kRecordState, 0);
    return object;
}

// ---- prepared reads

bool VDBAccess::readRows(Prepared& statement, const QVariantList& params, VDBRows* rows,
                         QSqlError* error)
{
    sqlite3_stmt* st = statement.st;
    const ResetAfter reset{st};
    // SQLite refuses to bind to a statement that is still being stepped, so it is reset first.
    sqlite3_reset(st);
    // A reset does not clear bindings. With too few parameters, the remaining ones would be null
    // or keep the value of an earlier run.
    if (params.size() != sqlite3_bind_parameter_count(st)) {
        *error = QSqlError(QStringLiteral("Parameter count mismatch"), QString(),
                           QSqlError::StatementError);
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        // SQLite numbers its parameters from 1, the list from 0.
        if (bindValue(st, i + 1, params.at(i)) != SQLITE_OK) {
            *error = sqliteError(sqlite3_db_handle(st), QStringLiteral("Unable to bind parameters"),
                                 QSqlError::StatementError);
            return false;
        }
    }
    return readBound(statement, rows, error);
}

// Expects the parameters to be bound already and steps the statement to its end. The last
// keyColumns columns are not shown as data; they serve to fill the row key. After a failure the
// rows read so far are still in the result, and the caller has to drop them.
bool VDBAccess::readBound(Prepared& statement, VDBRows* rows, QSqlError* error, int keyColumns,
                          RowKey* last, bool cells, int expectedRows)
{
    sqlite3_stmt* st = statement.st;
    const ResetAfter reset{st};
    // The first step comes before the codecs, as undeclared columns take their type from the first
    // row.
    int step = sqlite3_step(st);
    const QVector<ColumnCodec> codecs = rowCodecs(statement, step == SQLITE_ROW);
    // With 7 columns and 2 key columns, columns 0 to 4 are shown and 5 and 6 are left for the key.
    const int shown = qMax(0, codecs.size() - keyColumns);
    QVarLengthArray<int, 32> kept;
    for (int i = 0; i < shown; ++i) {
        if (codecs.at(i).kind == ColumnCodec::Skip)
            continue;
        // Keeps the index in the statement; the lists in rows have no gaps for skipped columns.
        kept.append(i);
        rows->columns.append(codecs.at(i).name);
        rows->kinds.append(codecs.at(i).rowsKind());
    }
    LocalDays days;
    while (step == SQLITE_ROW) {
        if (cells) {
            for (int i : kept)
                codecs.at(i).put(st, i, days, rows);
            // Room for the rows to come, by the first one.
            if (rows->cells.size() == kept.size() && expectedRows > 1) {
                // With 3 columns, 50 expected rows and 80 bytes of text in the first row, this
                // makes room for 150 cells and 80 * 50 * 5 / 4 = 5000 bytes, a quarter more than
                // the first row suggests.
                rows->cells.reserve(kept.size() * expectedRows);
                rows->bytes.reserve(rows->bytes.size() * expectedRows * 5 / 4);
            }
        } else {
            for (int i : kept)
                rows->values.append(codecs.at(i).read(st, i, days));
        }
        // Each row overwrites the key, so the last row's remains after the loop. It has to be
        // taken before the next step, which invalidates the column values.
        if (last && keyColumns == 2 && codecs.size() >= 2)
            last->take(st, codecs.size() - 2, codecs.size() - 1);
        step = sqlite3_step(st);
    }
    // Anything but SQLITE_DONE means that the read broke off, even if some rows arrived before.
    if (step != SQLITE_DONE) {
        *error = sqliteError(sqlite3_db_handle(st), QStringLiteral("Unable to fetch row"),
                             QSqlError::ConnectionError);
        return false;
    }
    return true;
}

bool VDBAccess::loadRows(QSqlDatabase& db, const QString& name, const QString& sql,
                         const QVariantList& params, VDBRows* rows)
{
    *rows = VDBRows();
    QSqlError error;
    const QSharedPointer<Prepared> statement = prepared(name, db, sql, &error);
    if (statement && readRows(*statement, params, rows, &error))
        return true;
    // A failed read must not carry the code of NoError, so a failure without an error of its own
    // is reported as unknown.
    rows->code =
        error.type() == QSqlError::NoError ? int(QSqlError::UnknownError) : int(error.type());
    rows->error = error.text();
    // Drops what was read before the failure; only the code and the error text remain.
    rows->columns.clear();
    rows->kinds.clear();
    rows->values.clear();
    return false;
}

// Two numbers are needed to notice a change: data_version moves when another connection commits,
// while total_changes counts the changes made through this one. If the state cannot be read, both
// stay -1, and readDay then neither uses nor keeps an anchor.
bool VDBAccess::fileState(const QString& name, const QSqlDatabase& db, qint64* version,
                          qint64* changes)
{
    *version = -1;
    *changes = -1;
    QSqlError error;
    const QSharedPointer<Prepared> state =
        prepared(name, db, QStringLiteral("PRAGMA data_version"), &error);
    if (!state)
        return false;
    const ResetAfter reset{state->st};
    if (sqlite3_step(state->st) != SQLITE_ROW)
        return false;
    *version = sqlite3_column_int64(state->st, 0);
    *changes = sqlite3_total_changes(sqlite3_db_handle(state->st));
    return true;
}

// A count above 0 reads one page from offset; otherwise the whole slice is read. A page that
// starts where the previous one ended goes on from the anchor's key, and any other page is found
// by its offset. The anchors belong to one thread and connection name.
bool VDBAccess::readDay(QSqlDatabase& db, const QString& name, const VDBDayRead& read,
                        const QString& room, const QString& day, int offset, int count,
                        qint64 version, qint64 changes, bool cells, VDBRows* rows)
{
    *rows = VDBRows();
    QSqlError error;
    QHash<QString, QSharedPointer<DayAnchor>>& anchors =
        m_threadConnections[vdbThreadSerial()][name].anchors;
    // The separator keeps different pairs apart: room "ab" with day "c" must not give the same key
    // as room "a" with day "bc".
    const QString key = read.slice + QChar(0x1f) + room + QChar(0x1f) + day;
    // Taken out of the map, so a read that fails or finds no rows leaves no anchor behind, and the
    // next one goes by offset.
    QSharedPointer<DayAnchor> anchor = anchors.take(key);
    const bool known = version >= 0;
    // After 50 rows read from offset 0, next is 50: a read at offset 50 goes on, while one at
    // offset 0 starts from the slice again. Any change to the file also rules the anchor out,
    // since rows may have moved.
    const bool goesOn = known && count > 0 && anchor && anchor->version == version &&
                        anchor->changes == changes && anchor->next == offset;
    if (!anchor)
        anchor.reset(new DayAnchor);
    bool ok = false;
    if (goesOn) {
        // The rows after the last one read: those of its time up to its rowid
        // come first in the read from its time on, and are skipped.
        qint64 ties = -1;
        // If rows with rowids 4, 7 and 9 share one time and 7 was read last, ties is 2, and the
        // following read skips 4 and 7 and begins with 9. If the count fails, ties stays -1 and no
        // rows are read.
        if (const QSharedPointer<Prepared> counting = prepared(name, db, read.ties, &error)) {
            sqlite3_stmt* st = counting->st;
            const ResetAfter reset{st};
            if (bindValue(st, 1, room) == SQLITE_OK && bindValue(st, 2, day) == SQLITE_OK &&
                anchor->last.bind(st, 3) == SQLITE_OK &&
                sqlite3_bind_int64(st, 4, anchor->last.rowId) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                ties = sqlite3_column_int64(st, 0);
        }
        const QSharedPointer<Prepared> after =
            ties >= 0 ? prepared(name, db, read.after, &error) : QSharedPointer<Prepared>();
        if (after) {
            sqlite3_stmt* st = after->st;
            sqlite3_reset(st);
            if (bindValue(st, 1, room) == SQLITE_OK && bindValue(st, 2, day) == SQLITE_OK &&
                anchor->last.bind(st, 3) == SQLITE_OK &&
                sqlite3_bind_int64(st, 4, ties) == SQLITE_OK &&
                sqlite3_bind_int(st, 5, count) == SQLITE_OK)
                ok = readBound(*after, rows, &error, 2, &anchor->last, cells, count);
            else
                sqlite3_clear_bindings(st);
        }
    } else if (const QSharedPointer<Prepared> slice = prepared(name, db, read.slice, &error)) {
        sqlite3_stmt* st = slice->st;
        sqlite3_reset(st);
        if (bindValue(st, 1, room) == SQLITE_OK && bindValue(st, 2, day) == SQLITE_OK &&
            sqlite3_bind_int(st, 3, count > 0 ? offset : 0) == SQLITE_OK &&
            sqlite3_bind_int(st, 4, count > 0 ? count : -1) == SQLITE_OK)
            ok = readBound(*slice, rows, &error, 2, &anchor->last, cells, count);
        else
            sqlite3_clear_bindings(st);
    }
    if (!ok) {
        // A failed bind sets no error, so one is supplied here to keep the code from being
        // NoError.
        if (error.type() == QSqlError::NoError)
            error = QSqlError(QStringLiteral("Unable to read the day"), QString(),
                              QSqlError::StatementError);
        *rows = VDBRows();
        rows->code = int(error.type());
        rows->error = error.text();
        return false;
    }
    // Without rows no key was taken, so there is nothing to go on from. A short page counts by its
    // real size: 20 rows from offset 50 make next 70.
    if (known && count > 0 && rows->rowCount() > 0) {
        anchor->version = version;
        anchor->changes = changes;
        anchor->next = offset + rows->rowCount();
        // A few days are kept; the history window pages one peer at a time.
        if (anchors.size() >= 16)
            anchors.clear();
        anchors.insert(key, anchor);
    }
    return true;
}
