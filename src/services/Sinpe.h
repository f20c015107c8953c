#pragma once
// The installation's link to SINPE, the national interbank payment system.

// True when the link is enabled: the company row's switch chabsinpe holds "S". A missing
// switch, a failed read or any other value answers false.
bool fnc_habilitadosinpe();
