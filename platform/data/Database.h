#pragma once
// One open database, shared by every data set that names it: tables reached
// by file name, statements whose quoted file names reach their tables.
#include <memory>

#include "platform/data/Driver.h"

class Database {
public:
    // The database an alias names, opened once and shared while in use.
    static std::shared_ptr<Database> ForAlias(const String& alias);
    // A database file reached directly (the desktop-file route).
    static std::shared_ptr<Database> ForFile(const String& path);
    // Over a connection already made (the ODBC route).
    Database(std::unique_ptr<DriverConnection> connection, String name);

    const String& Name() const { return name_; }
    DriverConnection& Connection() { return *connection_; }

    // The table a component names: "customer.db", "CUSTOMER.DB" and "customer"
    // reach the same one. Throws EDBEngineError naming it when there is none.
    TTableSchema Table(const String& fileName);
    // Prepares one statement; a table written as its quoted file name
    // ("Employee.db") reaches that table, and a failure's position refers to
    // the text as written.
    std::unique_ptr<DriverStatement> Prepare(const String& sql);
    // Throws the engine's read-only error when the file cannot be written.
    void CheckWritable();

private:
    std::unique_ptr<DriverConnection> connection_;
    String name_;
};
