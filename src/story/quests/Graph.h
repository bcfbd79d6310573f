/*
 * Keeps nodes in a list whose positions serve as indexes, and the parent-child links as one flag
 * each in a square table of capacity by capacity. Nodes and links are added through one lookup
 * that hands out the index, so a repeat changes nothing. Asking for ancestors walks the table
 * upwards from a node and caches the answer. Later links do not clear that cache, so a graph has
 * to be complete before its first ancestor list is asked for.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/logs/LogManager.h"

namespace quimbrell {

// A directed graph of at most a fixed number of nodes, which are only ever added. A parent of a node is one
// it depends on. Ancestor lists are worked out once a node and kept.
template <class T, class Hash = std::hash<T>>
class Graph {
 public:
  explicit Graph(int capacity)
      : _capacity(capacity),
        _relations(static_cast<std::size_t>(capacity) * capacity, false),
        _searchSpace(capacity, false) {}

  int Count() const { return static_cast<int>(_nodeList.size()); }
  int Capacity() const { return _capacity; }

  bool Contains(const T& value) const { return _nodeSet.contains(value); }
  void Add(const T& value) { GetOrAdd(value); }
  // The child takes its index before the parent.
  void Add(const T& parent, const T& child) {
    const int c = GetOrAdd(child);
    const int p = GetOrAdd(parent);
    // A node the full graph has no room for gives -1. The link is then dropped, though the other
    // end may have been added.
    if (c < 0 || p < 0) return;
    Relate(p, c);
  }

  std::vector<T> UnorderedNodeList() const { return _nodeList; }

  std::vector<T> GetStartNodes() const {
    std::vector<T> result;
    for (int c = 0; c < Count(); ++c) {
      bool hasParent = false;
      for (int p = 0; p < Count() && !hasParent; ++p) hasParent = IsParent(p, c);
      if (!hasParent) result.push_back(_nodeList[c]);
    }
    return result;
  }

  // The ancestors, each after its own; the node itself is left out.
  const std::vector<T>& ListToRoot(const T& value) {
    if (const auto cached = _listCache.find(value); cached != _listCache.end()) return cached->second;
    std::vector<T> result;
    const int t = IndexOf(value);
    if (t < 0) {
      LogManager::sendLogErrorEvent("Cannot find related node " + NodeText(value));
    } else {
      const int n = Count();
      std::fill(_searchSpace.begin(), _searchSpace.begin() + n, false);
      _queue.clear();
      _queue.push_back(t);
      while (!_queue.empty()) {
        const int b = _queue.front();
        _queue.pop_front();
        _searchSpace[b] = true;
        for (int k = 0; k < n; ++k)
          if (IsParent(k, b) && !_searchSpace[k]) _queue.push_back(k);
      }
      // Counts for each ancestor its children within the search; it is taken only once all of them
      // have been. With A a parent of B and C, and both parents of D, the list of D starts from A
      // 2, B 1, C 1. They are taken as B, C, A and reversed to A, C, B.
      std::vector<int> pending(n, 0);
      for (int k = 0; k < n; ++k)
        for (int j = 0; j < n; ++j)
          if (IsParent(k, j) && _searchSpace[j]) ++pending[k];
      _queue.push_back(t);
      while (!_queue.empty()) {
        const int m = _queue.front();
        _queue.pop_front();
        if (m != t) result.push_back(_nodeList[m]);
        for (int k = 0; k < n; ++k) {
          if (!IsParent(k, m)) continue;
          if (--pending[k] == 0) _queue.push_back(k);
        }
      }
      std::reverse(result.begin(), result.end());
    }
    // An unknown node caches its empty list too. The reference stays valid as the cache grows,
    // since unordered_map does not move its elements.
    return _listCache.emplace(value, std::move(result)).first->second;
  }

  std::function<std::string(const T&)> Describe;  // names a node in the logs

 private:
  int IndexOf(const T& value) const {
    const auto found = _nodeSet.find(value);
    return found == _nodeSet.end() ? -1 : found->second;
  }
  int GetOrAdd(const T& value) {
    if (const int index = IndexOf(value); index >= 0) return index;
    if (Count() >= _capacity) {
      LogManager::sendLogErrorEvent("graph is full, node left out: " + NodeText(value));
      return -1;
    }
    _nodeList.push_back(value);
    return _nodeSet[value] = Count() - 1;
  }
  void Relate(int parent, int child) {
    if (parent == child) {
      LogManager::sendLogErrorEvent("cannot relate with self");
      return;
    }
    // Row parent, column child: with capacity 3, parent 2 and child 1 land on 2 * 3 + 1 = 7.
    _relations[static_cast<std::size_t>(parent) * _capacity + child] = true;
  }
  bool IsParent(int parent, int child) const {
    return _relations[static_cast<std::size_t>(parent) * _capacity + child];
  }
  std::string NodeText(const T& value) const { return Describe ? Describe(value) : std::string("?"); }

  int _capacity;
  std::vector<bool> _relations;
  std::vector<T> _nodeList;
  std::unordered_map<T, int, Hash> _nodeSet;
  std::unordered_map<T, std::vector<T>, Hash> _listCache;
  std::deque<int> _queue;
  std::vector<bool> _searchSpace;
};

}  // namespace quimbrell
