#pragma once
// libpq, the PostgreSQL client library, loaded when a data set first reaches
// a server. Linked into every program, it brought its own twenty libraries
// (TLS, Kerberos, LDAP, ...) into each start, a fifth of a data program's,
// whether an alias named a server or not.
#include <libpq-fe.h>

#define DESKLAB_PQ_FUNCTIONS(X)                                                                                    \
    X(PQclear) X(PQcmdTuples) X(PQconnectdb) X(PQconninfoFree) X(PQconninfoParse) X(PQdescribePrepared)           \
    X(PQerrorMessage) X(PQexec) X(PQexecParams) X(PQexecPrepared) X(PQfinish) X(PQfmod) X(PQfname) X(PQfreemem)   \
    X(PQftable) X(PQftablecol) X(PQftype) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQnfields) X(PQnparams)   \
    X(PQntuples) X(PQparamtype) X(PQprepare) X(PQreset) X(PQresultErrorField) X(PQresultStatus)                   \
    X(PQsetNoticeProcessor) X(PQstatus) X(PQunescapeBytea)

// The library's functions under their own names.
struct TPqLibrary {
#define DESKLAB_PQ_MEMBER(name) decltype(&::name) name = nullptr;
    DESKLAB_PQ_FUNCTIONS(DESKLAB_PQ_MEMBER)
#undef DESKLAB_PQ_MEMBER
};

// Loads the library at the first call; an engine error naming it when it
// cannot be loaded (libpq is not installed).
const TPqLibrary& Pq();
