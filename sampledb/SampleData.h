#pragma once
// The sample databases, generated from invented rows, the same on every run.
#include "platform/system/SysUtils.h"

// Counts the programs and tests rely on.
inline constexpr int kSampleCustomers = 55;
inline constexpr int kCustomersWithoutOrders = 7;   // the last ones by CustNo
inline constexpr int kSampleOrders = 205;
inline constexpr double kOrphanCustNo = 9999;       // one order names no customer
inline constexpr int kSampleEmployees = 42;
inline constexpr int kSampleClients = 12;

// customer, orders, employee, Country and clients, into a new file or a
// server's database (`path` a connection string, PostgresDriver.h).
void WriteSampleDatabase(const String& path);
// The desktop database file with its table Test.
void WritePeopleDatabase(const String& path);

struct TLargeSizes {
    int Employees = 1000000;
    int Customers = 100000;
    int Orders = 100000;
    int Clients = 100000;
};
// The same tables, many rows, for benchmarks; a file or a server as above.
void WriteLargeDatabase(const String& path, const TLargeSizes& sizes);
