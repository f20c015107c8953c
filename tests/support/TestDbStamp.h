#pragma once
// The stamp of the schema's code: a hash, made by the build, of every source file of the
// code that lays the schema and its seed rows (the schema, the database layer and the
// core they stand on). It names the models that test databases are copied from, so any
// change to that code, a migration's or a seed's, makes new ones; every test program of
// one build carries the same stamp, so they share one model.
namespace testdb {
const char* schemaStamp();
}
