#pragma once
// A project to save: `rows` rows of `cols` texts of 17 characters
// ("value 00001-001 xx"), about 30 bytes a cell in the file.
#include "platform/grid/GridStore.h"

namespace vq::test {

GridStore TextProject(int cols, int rows);

} // namespace vq::test
