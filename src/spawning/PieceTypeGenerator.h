#pragma once
// Stand-in until the spawn table lands.
namespace eg {
class PieceTypeGenerator {};
}  // namespace eg
