/*
 * Turns a parsed graph file into a ready StateMachine or BehaviourTree, refusing bad content with
 * a LoadError that names the place. ReadGraph picks the reader by the "graph" key. Both readers
 * fill the blackboard first, so that tasks can link to it, and both work in two passes: they read
 * the named parts, then resolve the names, so a state or node may refer to one listed later. The
 * graph under construction is held by a unique_ptr, so an error at any point destroys it together
 * with the tasks it has adopted.
 */
#include "platform/graphs/GraphReader.h"

#include <functional>
#include <unordered_map>

#include "platform/assets/LoadError.h"
#include "platform/assets/ValueReader.h"
#include "platform/graphs/BehaviourTree.h"
#include "platform/graphs/GraphFileParts.h"
#include "platform/graphs/StateMachine.h"

namespace platform::graphs {

using namespace file_parts;

namespace {

constexpr const char* kStateMachine = "stateMachine";
constexpr const char* kBehaviourTree = "behaviourTree";

// ---- state machines ----

struct PendingTransition {
  // The target is kept by name until every state has been read; `path` remembers where that name
  // stood, so a late error still points at the right transition.
  std::string to;
  std::string path;
  Transition transition;
};

// Reads everything but the target index, which the caller fills in later from `to`. The conditions
// are adopted by the graph at once, even though the transition itself is not yet part of it.
PendingTransition ReadTransition(const Json& in, Graph& graph, const std::string& file, const std::string& path) {
  CheckKeys(in, {"to", "conditions", "mode"}, file, path);
  PendingTransition pending;
  pending.to = ReadName(in, "to", file, path);
  pending.path = JoinPath(path, "to");
  if (in.contains("mode")) {
    const Json& mode = in["mode"];
    if (mode != "all" && mode != "any")
      throw LoadError::Expected(file, JoinPath(path, "mode"), "\"all\" or \"any\"", mode);
    // Without a "mode" key anyCondition keeps the default of Transition.
    pending.transition.anyCondition = mode == "any";
  }
  const Json& conditions = ReadArray(in, "conditions", file, path);
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    const std::string at = IndexPath(JoinPath(path, "conditions"), i);
    // The transition holds plain pointers; the graph owns the tasks, so they stay valid as long as
    // it lives.
    pending.transition.conditions.push_back(&ReadCondition(conditions[i], graph, file, at, at));
  }
  return pending;
}

// States are collected in `built` first, then transitions are resolved against it, and only then
// are the states moved into the machine.
std::unique_ptr<Graph> ReadStateMachine(const Json& root, const std::string& file) {
  CheckKeys(root, {"version", "graph", "blackboard", "start", "states", "anyState"}, file, "");
  auto machine = std::make_unique<StateMachine>(file);
  ReadBlackboard(root, *machine, file);

  const Json& states = ReadArray(root, "states", file, "");
  if (states.empty()) throw LoadError(file, "states", "expected at least one state");
  std::vector<State> built;
  // Each entry pairs the index of the source state in `built` with its unresolved transition.
  std::vector<std::pair<std::size_t, PendingTransition>> pending;
  // Searches only the states read so far. During the reading loop that makes it a duplicate check;
  // after the loop it finds any state by name.
  auto findState = [&](std::string_view name) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < built.size(); ++i) {
      if (built[i].name == name) return i;
    }
    return std::nullopt;
  };
  for (std::size_t i = 0; i < states.size(); ++i) {
    const Json& in = states[i];
    const std::string indexPath = IndexPath("states", i);
    CheckKeys(in, {"name", "actions", "run", "repeat", "finish", "transitions"}, file, indexPath);
    State state;
    state.name = ReadName(in, "name", file, indexPath);
    if (findState(state.name)) {
      throw LoadError(file, JoinPath(indexPath, "name"), "a second state named \"" + state.name + "\"");
    }
    // Once the name is known, errors are placed by it, as in state "Load".run, instead of by the
    // position in the array.
    const std::string node = Quoted("state", state.name);
    ActionList::Mode mode = ActionList::Mode::Sequence;
    if (in.contains("run")) {
      const Json& run = in["run"];
      if (run != "sequence" && run != "parallel") {
        throw LoadError::Expected(file, node + ".run", "\"sequence\" or \"parallel\"", run);
      }
      // A missing "run" means sequence, set above; any value other than the two accepted words has
      // already thrown.
      mode = run == "parallel" ? ActionList::Mode::Parallel : ActionList::Mode::Sequence;
    }
    std::vector<ActionTask*> actions;
    const Json& actionList = ReadArray(in, "actions", file, node);
    for (std::size_t a = 0; a < actionList.size(); ++a) {
      const std::string at = IndexPath(node + ".actions", a);
      actions.push_back(&ReadAction(actionList[a], *machine, file, at, at));
    }
    state.actions = ActionList(std::move(actions), mode);
    state.repeatActions = ReadBool(in, "repeat", false, file, node);
    state.finish = ReadBool(in, "finish", false, file, node);
    // The two flags contradict each other: repeated actions never come to the end that "finish"
    // waits for.
    if (state.repeatActions && state.finish) {
      throw LoadError(file, node + ".finish", "a state that repeats its actions never finishes the machine");
    }
    const Json& transitions = ReadArray(in, "transitions", file, node);
    for (std::size_t t = 0; t < transitions.size(); ++t) {
      const std::string at = IndexPath(node + ".transitions", t);
      // `i` is also the index this state gets in `built`, since every pass of the loop either
      // pushes one state or throws.
      pending.emplace_back(i, ReadTransition(transitions[t], *machine, file, at));
    }
    built.push_back(std::move(state));
  }

  const Json& anyState = ReadArray(root, "anyState", file, "");
  std::vector<PendingTransition> anyPending;
  for (std::size_t t = 0; t < anyState.size(); ++t) {
    const std::string at = IndexPath("anyState", t);
    PendingTransition transition = ReadTransition(anyState[t], *machine, file, at);
    // A state's own transition may have no conditions, but one that applies from any state may
    // not.
    if (transition.transition.conditions.empty()) {
      throw LoadError(file, JoinPath(at, "conditions"), "expected at least one condition; an any-state move needs one");
    }
    anyPending.push_back(std::move(transition));
  }

  // Turns the name into an index into `built`. If the states are A, B, C, a transition to "C" gets
  // target 2, even when A declares it before C has been read.
  auto resolve = [&](PendingTransition& transition) {
    auto target = findState(transition.to);
    if (!target) throw LoadError(file, transition.path, "no state is named \"" + transition.to + "\"");
    transition.transition.target = *target;
  };
  for (auto& [state, transition] : pending) {
    resolve(transition);
    // Pending entries were added state by state in file order, so each state receives its
    // transitions in the order they were written.
    built[state].transitions.push_back(std::move(transition.transition));
  }
  for (PendingTransition& transition : anyPending) {
    resolve(transition);
    // These go straight to the machine, as they belong to no single state. Their targets use the
    // same indices.
    machine->AddAnyStateTransition(std::move(transition.transition));
  }

  // Without a "start" key the first state in the file is the start state.
  std::size_t start = 0;
  if (root.contains("start")) {
    const std::string name = ReadName(root, "start", file, "");
    auto found = findState(name);
    if (!found) throw LoadError(file, "start", "no state is named \"" + name + "\"");
    start = *found;
  }
  // Added in the order of `built`, which the transition targets and `start` count in. This must
  // come last: it moves the states out, and findState reads their names.
  for (State& state : built) machine->AddState(std::move(state));
  machine->SetStartState(start);
  return machine;
}

// ---- behaviour trees ----

struct NodeEntry {
  // Points into the parsed document, which has to outlive the entries because the task and policy
  // are read from it in a later step.
  const Json* json = nullptr;
  std::string id;
  std::string path;
  std::string kind;
  std::vector<std::string> children;
  // Runs parallel to `children`: childPaths[c] is where children[c] was written, for errors found
  // once all nodes are known.
  std::vector<std::string> childPaths;
  // Null until the tree nodes are made; linking uses it afterwards.
  TreeNode* node = nullptr;
  // Empty means no parent yet. That is unambiguous because ReadName refuses empty ids.
  std::string parent;
};

// Composites take a non-empty list of ids, decorators exactly one. For actions and conditions both
// lists stay empty, which makes them leaves. Ids are not looked up here, since a child may come
// later in the file.
void ReadChildren(NodeEntry& entry, const std::string& file) {
  const Json& in = *entry.json;
  const bool composite = entry.kind == "sequence" || entry.kind == "selector" || entry.kind == "parallel";
  const bool decorator = entry.kind == "repeat" || entry.kind == "untilSuccess";
  if (composite) {
    const Json& children = ReadArray(in, "children", file, entry.path);
    if (children.empty()) throw LoadError(file, JoinPath(entry.path, "children"), "expected at least one child");
    for (std::size_t i = 0; i < children.size(); ++i) {
      const std::string at = IndexPath(JoinPath(entry.path, "children"), i);
      if (!children[i].is_string()) throw LoadError::Expected(file, at, "the id of a node", children[i]);
      entry.children.push_back(children[i].get<std::string>());
      entry.childPaths.push_back(at);
    }
  } else if (decorator) {
    entry.children.push_back(ReadName(in, "child", file, entry.path));
    entry.childPaths.push_back(JoinPath(entry.path, "child"));
  }
}

struct TreeEntries {
  std::vector<NodeEntry> entries;
  std::unordered_map<std::string, std::size_t> byId;

  // Throws std::out_of_range on an unknown id, so ids must have been checked against byId first,
  // as CheckTreeShape does for children.
  [[nodiscard]] NodeEntry& Of(const std::string& id) { return entries[byId.at(id)]; }
};

// Reads the flat node list without creating tree nodes. The allowed keys depend on the kind, so a
// "policy" on a sequence or "times" on an action is refused.
TreeEntries ReadNodeEntries(const Json& nodes, const std::string& file) {
  TreeEntries tree;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Json& in = nodes[i];
    const std::string indexPath = IndexPath("nodes", i);
    if (!in.is_object()) throw LoadError::Expected(file, indexPath, "an object", in);
    NodeEntry entry;
    entry.json = &in;
    entry.id = ReadName(in, "id", file, indexPath);
    if (tree.byId.contains(entry.id)) {
      throw LoadError(file, JoinPath(indexPath, "id"), "a second node with the id \"" + entry.id + "\"");
    }
    entry.path = Quoted("node", entry.id);
    entry.kind = ReadName(in, "kind", file, entry.path);
    if (entry.kind == "sequence" || entry.kind == "selector") {
      CheckKeys(in, {"id", "kind", "children"}, file, entry.path);
    } else if (entry.kind == "parallel") {
      CheckKeys(in, {"id", "kind", "children", "policy"}, file, entry.path);
    } else if (entry.kind == "repeat") {
      CheckKeys(in, {"id", "kind", "child", "times"}, file, entry.path);
    } else if (entry.kind == "untilSuccess") {
      CheckKeys(in, {"id", "kind", "child", "maxTries"}, file, entry.path);
    } else if (entry.kind == "action" || entry.kind == "condition") {
      CheckKeys(in, {"id", "kind", "task"}, file, entry.path);
    } else {
      throw LoadError(file, entry.path + ".kind",
                      "unknown kind \"" + entry.kind +
                          "\"; expected one of sequence, selector, parallel, repeat, untilSuccess, action, condition");
    }
    ReadChildren(entry, file);
    // The size before the push is the index the entry is about to get, and the id has to be used
    // before the entry is moved away.
    tree.byId.emplace(entry.id, tree.entries.size());
    tree.entries.push_back(std::move(entry));
  }
  return tree;
}

// Every child exists and has this one parent, the root has none, and the root reaches every node.
void CheckTreeShape(TreeEntries& tree, const std::string& rootId, const std::string& file) {
  // Records each child's parent while checking it. Naming the same child twice, even within one
  // node, is refused because its parent is already set.
  for (NodeEntry& entry : tree.entries) {
    for (std::size_t c = 0; c < entry.children.size(); ++c) {
      const std::string& child = entry.children[c];
      if (!tree.byId.contains(child))
        throw LoadError(file, entry.childPaths[c], "no node has the id \"" + child + "\"");
      // Catches the cycles visible from a single link: a node under itself, or the root under
      // anything. Longer ones are found by the reachability check below.
      if (child == rootId || child == entry.id) {
        throw LoadError(file, entry.childPaths[c],
                        "node \"" + child + "\" is above this node: the tree would have a cycle");
      }
      NodeEntry& target = tree.Of(child);
      if (!target.parent.empty()) {
        throw LoadError(
            file, entry.childPaths[c],
            "node \"" + child + "\" is already a child of node \"" + target.parent + "\"; a node has one parent");
      }
      target.parent = entry.id;
    }
  }
  // With one parent each and a parentless root, a node the root cannot reach sits on a cycle or on a loose branch.
  std::vector<bool> reached(tree.entries.size(), false);
  // Walks down from the root with an explicit stack. It ends even if the file holds a cycle: no
  // node has two parents and the root has none, so nothing is pushed twice.
  std::vector<std::size_t> stack{tree.byId.at(rootId)};
  while (!stack.empty()) {
    const std::size_t at = stack.back();
    stack.pop_back();
    reached[at] = true;
    for (const std::string& child : tree.entries[at].children) stack.push_back(tree.byId.at(child));
  }
  for (std::size_t i = 0; i < tree.entries.size(); ++i) {
    if (reached[i]) continue;
    // Follow the parents: coming back to this node is a cycle.
    std::size_t walk = i;
    bool cycle = false;
    // The step limit matters for a node hanging below a cycle. If b and c are each other's parent
    // and x is a child of b, the walk from x circles b and c without meeting x, so the limit ends
    // it and x is reported as unreached. Starting from b, the walk goes to c and back to b, which
    // is a cycle. A node without a parent ends the walk at once.
    for (std::size_t steps = 0; steps <= tree.entries.size() && !tree.entries[walk].parent.empty(); ++steps) {
      walk = tree.byId.at(tree.entries[walk].parent);
      if (walk == i) {
        cycle = true;
        break;
      }
    }
    throw LoadError(file, tree.entries[i].path,
                    cycle ? "the node is its own ancestor: the tree has a cycle"
                          : "the root \"" + rootId + "\" does not reach this node");
  }
}

// Makes one node without its children. Leaf nodes also create their task here, which the tree
// adopts under the node's name.
TreeNode& MakeTreeNode(const NodeEntry& entry, BehaviourTree& tree, const std::string& file) {
  const Json& in = *entry.json;
  if (entry.kind == "sequence") return tree.AddNode<SequenceNode>(entry.id);
  if (entry.kind == "selector") return tree.AddNode<SelectorNode>(entry.id);
  if (entry.kind == "parallel") {
    // All applies when the file gives no policy.
    ParallelNode::Policy policy = ParallelNode::Policy::All;
    if (in.contains("policy")) {
      const Json& value = in["policy"];
      if (value != "all" && value != "any") {
        throw LoadError::Expected(file, entry.path + ".policy", "\"all\" or \"any\"", value);
      }
      policy = value == "any" ? ParallelNode::Policy::Any : ParallelNode::Policy::All;
    }
    return tree.AddNode<ParallelNode>(entry.id, policy);
  }
  if (entry.kind == "repeat") return tree.AddNode<RepeatNode>(entry.id, ReadCount(in, "times", file, entry.path));
  if (entry.kind == "untilSuccess") {
    return tree.AddNode<UntilSuccessNode>(entry.id, ReadCount(in, "maxTries", file, entry.path));
  }
  // Other kinds were refused while the entries were read, so what remains is either an action or a
  // condition.
  const bool action = entry.kind == "action";
  if (!in.contains("task")) {
    throw LoadError(file, entry.path + ".task",
                    std::string("expected ") + (action ? "an action" : "a condition") + " task, there is none");
  }
  const std::string taskPath = entry.path + ".task";
  if (action) return tree.AddNode<ActionNode>(entry.id, ReadAction(in["task"], tree, file, taskPath, entry.path));
  return tree.AddNode<ConditionNode>(entry.id, ReadCondition(in["task"], tree, file, taskPath, entry.path));
}

std::unique_ptr<Graph> ReadBehaviourTree(const Json& root, const std::string& file) {
  CheckKeys(root, {"version", "graph", "blackboard", "repeat", "root", "nodes"}, file, "");
  auto tree = std::make_unique<BehaviourTree>(file);
  ReadBlackboard(root, *tree, file);
  // A tree repeats unless the file says otherwise, unlike a state's "repeat", which defaults to
  // false.
  tree->SetRepeat(ReadBool(root, "repeat", true, file, ""));

  const Json& nodes = ReadArray(root, "nodes", file, "");
  if (nodes.empty()) throw LoadError(file, "nodes", "expected at least one node");
  TreeEntries entries = ReadNodeEntries(nodes, file);
  // Without a "root" key the first node listed is the root; the list is known to be non-empty
  // here.
  const std::string rootId = root.contains("root") ? ReadName(root, "root", file, "") : entries.entries.front().id;
  if (!entries.byId.contains(rootId)) throw LoadError(file, "root", "no node has the id \"" + rootId + "\"");
  // Has to pass before any node is made: the linking below looks children up without checking and
  // relies on one parent per node.
  CheckTreeShape(entries, rootId, file);

  // All nodes are made before any are linked, because a child may be listed after its parent.
  // Children are then added in the order the file gives them.
  for (NodeEntry& entry : entries.entries) entry.node = &MakeTreeNode(entry, *tree, file);
  for (NodeEntry& entry : entries.entries) {
    for (const std::string& child : entry.children) entry.node->AddChild(*entries.Of(child).node);
  }
  tree->SetRoot(*entries.Of(rootId).node);
  return tree;
}

}  // namespace

// A missing "version" is accepted, while a present one must equal 1. A missing "graph" reads as
// null, matches neither kind and is refused at the end.
std::unique_ptr<Graph> ReadGraph(const Json& json, const std::string& file) {
  if (!json.is_object()) throw LoadError::Expected(file, "", "an object", json);
  if (json.contains("version") && json["version"] != 1)
    throw LoadError::Expected(file, "version", "1", json["version"]);
  const Json kind = json.value("graph", Json());
  if (kind == kStateMachine) return ReadStateMachine(json, file);
  if (kind == kBehaviourTree) return ReadBehaviourTree(json, file);
  throw LoadError::Expected(file, "graph", "\"stateMachine\" or \"behaviourTree\"", kind);
}

}  // namespace platform::graphs
