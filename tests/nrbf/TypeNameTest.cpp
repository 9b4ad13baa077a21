/*
 * Runs plainTypeName over pairs of input and expected name. Assembly details go at the top level
 * and inside each nested generic argument, while names without them come back unchanged.
 */
#include <gtest/gtest.h>

#include "nrbf/Graph.h"

namespace quill::nrbf {
namespace {

TEST(NrbfTypeName, DropsAssemblyDetails) {
  // A comma does not always start an assembly name: in "Ns.T[,], Lib" the first one belongs to the
  // array rank and stays, and the second one starts the part that is cut, leaving "Ns.T[,]".
  const std::pair<const char*, const char*> cases[] = {
      {"Database_v1.User", "Database_v1.User"},
      {"Database_v1.User, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "Database_v1.User"},
      {"System.Collections.Generic.List`1[[Database_v1.User, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, "
       "PublicKeyToken=null]]",
       "System.Collections.Generic.List`1[[Database_v1.User]]"},
      {"System.Collections.Generic.List`1[[Database_v1.User, Assembly-CSharp]]",
       "System.Collections.Generic.List`1[[Database_v1.User]]"},
      {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0],[System.Collections."
       "Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0]], mscorlib, Version=4.0.0.0]]",
       "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1[[System.Int32]]]]"},
      {"Ns.T[]", "Ns.T[]"},
      {"Ns.T[,], Lib", "Ns.T[,]"},
      {"System.Collections.Generic.List`1[System.Int32]", "System.Collections.Generic.List`1[System.Int32]"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(plainTypeName(in), out) << in;
}

}  // namespace
}  // namespace quill::nrbf
