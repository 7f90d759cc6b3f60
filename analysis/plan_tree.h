#pragma once

#include <vector>

#include "analysis/fusion_plan.h"

// A plan as a tree: for each of its fusions, for each of that fusion's
// materials in order, the fusion of the plan that makes it, or kFromParty
// where the material is a party demon. The last fusion makes the target and
// is the root; every other fusion makes a material of exactly one later one.
inline constexpr int kFromParty = -1;
std::vector<std::vector<int>> materialSources(const FusionPlan& plan);
