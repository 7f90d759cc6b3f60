#include "report/roster_query.h"

#include <algorithm>

#include "names/demon_names.h"

std::vector<DemonId> listDemons(const DemonFilter& filter) {
    std::vector<DemonId> kept = filter.name ? demonsFitting(*filter.name) : allDemons();
    std::erase_if(kept, [&](DemonId demon) {
        return (filter.race && demon.race != *filter.race) || (filter.minLevel && levelOf(demon) < *filter.minLevel) ||
               (filter.maxLevel && levelOf(demon) > *filter.maxLevel);
    });
    return kept;
}
