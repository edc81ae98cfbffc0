/*
 * Registers the variable's name and scene object as reflected fields, so an owner's list of these
 * entries can be filled from authored data.
 */
#include "platform/graphs/GraphObjectVariable.h"

namespace platform::graphs {

const Registered GraphObjectVariable::registration_ = Reflect<GraphObjectVariable>("GraphObjectVariable")
                                                          .Field("name", &GraphObjectVariable::name)
                                                          .Field("object", &GraphObjectVariable::object)
                                                          .Register();

}  // namespace platform::graphs
