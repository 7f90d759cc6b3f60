/*
 * Selects demons from the whole roster, or from those a typed name fits, and orders a list in
 * place. A condition left unset lets every demon pass, and a level equal to a bound is kept.
 */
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

void orderDemons(std::vector<DemonId>& demons, DemonOrder order) {
    // DemonOrder::Roster matches neither branch, so the list stays as it was given.
    if (order == DemonOrder::Level)
        std::stable_sort(demons.begin(), demons.end(), [](DemonId a, DemonId b) { return levelOf(a) < levelOf(b); });
    else if (order == DemonOrder::Name)
        std::stable_sort(demons.begin(), demons.end(), [](DemonId a, DemonId b) { return nameOf(a) < nameOf(b); });
}
