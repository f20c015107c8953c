#pragma once
// The initial order of a member search (prp_ordeninicial): the searches of members show
// the member id first and the name second, and start by name when the member parameters'
// default criterion (asparamete.ctipobusca) is "N", otherwise by id (also when the row
// is missing or cannot be read).
int fun_tipordbusq();
