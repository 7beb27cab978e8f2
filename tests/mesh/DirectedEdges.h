#pragma once
// The directed edges of a triangle list, with how often each occurs: in a closed solid each
// occurs once and so does its reverse.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

inline std::map<std::pair<int, int>, int> DirectedEdges(const std::vector<std::uint16_t>& indices)
{
    std::map<std::pair<int, int>, int> edges;
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3)
        for (std::size_t k = 0; k < 3; ++k)
            ++edges[{indices[t + k], indices[t + (k + 1) % 3]}];
    return edges;
}

// Directed edges that occur more than once or without their reverse: 0 for a closed solid.
inline int OpenEdges(const std::vector<std::uint16_t>& indices)
{
    const std::map<std::pair<int, int>, int> edges = DirectedEdges(indices);
    int open = 0;
    for (const auto& [edge, count] : edges)
        open += count != 1 || !edges.count({edge.second, edge.first});
    return open;
}
