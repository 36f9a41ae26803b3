/*
 * Opens a database from an ADO connection string and shares it among the attached tables and
 * queries. A data set asks for it in OpenDatabase, which goes through Db and so opens the
 * connection on first need. Open takes one of two routes, a desktop file or ODBC attributes,
 * depending on the provider. Connection and data sets point at each other without owning, so
 * SetConnection and the destructors must keep both sides in agreement.
 */
#include "platform/data/ADODB.h"

#include <algorithm>

#include "platform/data/CaseFold.h"
#include "platform/data/ConnectionString.h"
#include "platform/data/OdbcDriver.h"

namespace {
const char* kOdbcProvider = "MSDASQL";
const char* kShapeProvider = "MSDataShape";
const char* kFileProvider = "Microsoft.Jet.OLEDB";
const char* kNoDataSource = "В строке подключения не указан файл базы данных (Data Source)";
const char* kNoProvider = "Поставщик данных %s не поддерживается: соединение идёт через источник данных ODBC (%s)";
const char* kNoLoginPrompt = "Запрос имени и пароля не поддерживается: отключите LoginPrompt и укажите UID и PWD в строке подключения";
const char* kNoConnection = "Для %s не задано соединение (Connection)";

// "MSDASQL.1" and "MSDASQL" name the same provider.
bool IsOdbcProvider(const String& provider) {
    const String name = provider.substr(0, provider.find('.'));
    return SameTextFolded(name, kOdbcProvider);
}

// Matches a whole name or one followed by a dot: "Microsoft.Jet.OLEDB.4.0" fits kFileProvider,
// "Microsoft.Jet.OLEDBX" does not. Cutting at the first dot, as IsOdbcProvider does, would leave
// only "Microsoft".
bool HasName(const String& provider, const String& name) {
    const String base = provider.substr(0, name.size());
    return SameTextFolded(base, name) && (provider.size() == name.size() || provider[name.size()] == '.');
}

// The provider that reaches the data: the shaping service passes it on.
String DataProvider(const TConnectionString& text) {
    // A string that names no provider counts as ODBC.
    const String provider = text.Value("Provider").value_or(kOdbcProvider);
    if (HasName(provider, kShapeProvider)) return text.Value("Data Provider").value_or(kOdbcProvider);
    return provider;
}

// The desktop database file, a SQLite file here; its path may be written
// with backslashes.
std::shared_ptr<Database> OpenDesktopFile(const TConnectionString& text) {
    String path = text.Value("Data Source").value_or("");
    if (path.empty()) throw EDatabaseError(kNoDataSource);
    std::replace(path.begin(), path.end(), '\\', '/');
    return Database::ForFile(path);
}

// The ODBC attributes a connection string carries.
String OdbcAttributes(const TConnectionString& text) {
    const String provider = DataProvider(text);
    if (!IsOdbcProvider(provider)) throw EDatabaseError(Format(kNoProvider, provider.c_str(), kOdbcProvider));
    if (auto extended = text.Value("Extended Properties")) return *extended;
    // Without them, the ODBC keys stand in the string itself.
    String attributes;
    // Provider is meant for ADO, not for the driver, and is left out; DSN=Lab and UID=me become
    // "DSN=Lab;UID=me;".
    for (const auto& [key, value] : text.Keys())
        if (!SameTextFolded(key, "Provider")) attributes += key + "=" + value + ";";
    return attributes;
}
}  // namespace

TADOConnection::TADOConnection(TComponent* owner) : TComponent(owner) {}

TADOConnection::~TADOConnection() {
    Close();
    // Walks a copy, because SetConnection(nullptr) calls Detach, which erases from dataSets_
    // during the loop. Clearing the pointers keeps data sets that outlive the connection from
    // calling into it.
    for (TDataSet* dataSet : std::vector<TDataSet*>(dataSets_)) {
        if (auto* table = dynamic_cast<TADOTable*>(dataSet)) table->SetConnection(nullptr);
        if (auto* query = dynamic_cast<TADOQuery*>(dataSet)) query->SetConnection(nullptr);
    }
}

void TADOConnection::Open() {
    // While connected, a changed ConnectionString has no effect until Close and a new Open. If
    // opening throws, database_ stays null and the next call tries again.
    if (Connected()) return;
    if (LoginPrompt) throw EDatabaseError(kNoLoginPrompt);
    const TConnectionString text(ConnectionString);
    if (HasName(DataProvider(text), kFileProvider)) {
        database_ = OpenDesktopFile(text);
        return;
    }
    const String attributes = OdbcAttributes(text);
    const String name = TConnectionString(attributes).Value("DSN").value_or(attributes);
    database_ = std::make_shared<Database>(OpenOdbcDatabase(attributes), name);
}

void TADOConnection::Close() {
    // Data sets are closed before the database reference is dropped. Queries also give up their
    // prepared statement, which belongs to the database being left.
    for (TDataSet* dataSet : dataSets_) {
        dataSet->Close();
        if (auto* query = dynamic_cast<TQuery*>(dataSet)) query->UnPrepare();
    }
    database_.reset();
}

std::shared_ptr<Database> TADOConnection::Db() {
    Open();
    return database_;
}

void TADOConnection::Attach(TDataSet* dataSet) { dataSets_.push_back(dataSet); }

void TADOConnection::Detach(TDataSet* dataSet) { std::erase(dataSets_, dataSet); }

TADOTable::~TADOTable() {
    // SetConnection(nullptr) returns early when there is no connection, so it cannot be relied on
    // to close the table.
    Close();
    SetConnection(nullptr);
}

void TADOTable::SetConnection(TADOConnection* connection) {
    // Setting the same connection again leaves an open table open and avoids a second entry in the
    // connection's list.
    if (connection == connection_) return;
    Close();
    if (connection_) connection_->Detach(this);
    connection_ = connection;
    if (connection_) connection_->Attach(this);
}

std::shared_ptr<Database> TADOTable::OpenDatabase() {
    if (!connection_) throw EDatabaseError(Format(kNoConnection, Name.c_str()));
    return connection_->Db();
}

TADOQuery::~TADOQuery() {
    Close();
    SetConnection(nullptr);
}

void TADOQuery::SetConnection(TADOConnection* connection) {
    if (connection == connection_) return;
    Close();
    // A statement prepared through the old connection must not be run against the new one.
    UnPrepare();
    if (connection_) connection_->Detach(this);
    connection_ = connection;
    if (connection_) connection_->Attach(this);
}

std::shared_ptr<Database> TADOQuery::OpenDatabase() {
    if (!connection_) throw EDatabaseError(Format(kNoConnection, Name.c_str()));
    return connection_->Db();
}
