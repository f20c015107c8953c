#pragma once
// Housekeeping of a process that overwrites secrets, where the engines differ.
//
// On SQLite: whether what a write deletes or overwrites is zeroed in the file (PRAGMA
// secure_delete), and a checkpoint that copies the write-ahead log into the file and
// truncates the log, so that no page of the old values stays in either. PostgreSQL has no
// such switch (the server's own write-ahead log keeps old pages until it recycles them):
// both answer true there and change nothing.
class Connection;

namespace securewrites {

// Sets the switch; *was gets the setting before. False with the reason in lastError().
bool setSecureDelete(Connection& c, bool on, bool* was = nullptr);
// Outside a transaction only; false with the reason in lastError() (another workstation
// still reading, for example).
bool checkpointLog(Connection& c);

}  // namespace securewrites
