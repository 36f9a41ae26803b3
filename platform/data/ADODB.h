#pragma once
// The ADO components over the ODBC route: a connection made from its
// connection string, and a table and a query that read through it with the
// same cursors, filters, locate and master-detail links as TTable and TQuery.
// The provider for ODBC data sources takes its ODBC attributes from the
// quoted "Extended Properties"; the data source, not a folder named there,
// chooses the database.
#include <memory>

#include "platform/data/Query.h"
#include "platform/data/Table.h"

// Every cursor reads one state of the database, as a static cursor does:
// the one kind there is.
enum TCursorType { ctStatic };

class TADOConnection : public TComponent {
public:
    explicit TADOConnection(TComponent* owner);
    ~TADOConnection() override;
    String ClassName() const override { return "TADOConnection"; }

    // Read when the connection opens.
    String ConnectionString;
    // No dialog asks for a user name and password here: a connection left to
    // prompt is refused, and says so. Give them in the connection string.
    bool LoginPrompt = true;

    void Open();
    // Closes the data sets that read through it too.
    void Close();
    bool Connected() const { return database_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }

    // For the data sets: the database, the connection opened first if need be.
    std::shared_ptr<Database> Db();
    void Attach(TDataSet* dataSet);
    void Detach(TDataSet* dataSet);

private:
    std::shared_ptr<Database> database_;
    std::vector<TDataSet*> dataSets_;
};

class TADOTable : public TTable {
public:
    explicit TADOTable(TComponent* owner) : TTable(owner) {}
    ~TADOTable() override;
    String ClassName() const override { return "TADOTable"; }

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection);
    TCursorType CursorType = ctStatic;

protected:
    std::shared_ptr<Database> OpenDatabase() override;

private:
    TADOConnection* connection_ = nullptr;
};

// "select * from Name" writes its table, as ADO's queries do.
class TADOQuery : public TQuery {
public:
    explicit TADOQuery(TComponent* owner) : TQuery(owner) {}
    ~TADOQuery() override;
    String ClassName() const override { return "TADOQuery"; }

    TADOConnection* Connection() const { return connection_; }
    void SetConnection(TADOConnection* connection);
    TCursorType CursorType = ctStatic;

protected:
    std::shared_ptr<Database> OpenDatabase() override;
    bool WritesWholeTable() const override { return true; }

private:
    TADOConnection* connection_ = nullptr;
};
