/*
 * Reads a voice's questions, decision trees, pdfs and windows from token streams, and walks the
 * trees to pick a pdf for a label and state. HTS_Model_load_tree has to run before
 * HTS_Model_load_pdf, which reads one pdf count per tree and checks the leaves against it.
 * Questions must come before the trees that use them, as their names are turned into indexes while
 * a tree loads. ModelIndex then chooses a tree, and HTS_Tree_search_node descends it. The loaders
 * return false on bad input and can leave their target partly filled.
 */
#include "hmmvoice/tree.h"
#include "hmmvoice/numparse.h"

#include <cstring>

namespace oratelsi {
namespace {

// Greedy wildcard match with one back-tracking point: the same answers as
// trying every split of each "*", without its exponential worst case on
// patterns with many stars.
bool WildcardMatch(const char *s, const char *p) {
  // star is the last star met and resume the label position where its run ends. On a mismatch the
  // run grows by one character and matching restarts behind the star. For "aab" against "*ab", the
  // run is first empty, b fails against the second a, the run becomes "a" and "ab" then fits.
  const char *star = nullptr;
  const char *resume = nullptr;
  while (*s) {
    if (*p == '*') {
      star = p++;
      resume = s;
    } else if (*p == '?' || *p == *s) {
      ++p;
      ++s;
    } else if (star) {
      p = star + 1;
      s = ++resume;
    } else {
      return false;
    }
  }
  while (*p == '*') ++p;
  // Leftover stars match an empty run; anything else left means the label ended too early.
  return *p == 0;
}

// Tells the two kinds of child apart: a token of only digits and minus signs, such as "-3", refers
// to a node, and any other is a pdf name.
bool IsNodeIndexToken(const std::string &token) {
  if (token.empty()) return false;
  for (char c : token)
    if (!(c == '-' || (c >= '0' && c <= '9'))) return false;
  return true;
}

// The number formed by the trailing digits of a pdf name; 0 without digits.
int TrailingNumber(const std::string &name) {
  size_t start = name.size();
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  long long value = 0;
  for (size_t i = start; i < name.size(); ++i) {
    value = value * 10 + (name[i] - '0');
    // Tested after each digit, so value cannot overflow its own type. A number too large for an
    // int gives 0, which HTS_Model_load_pdf refuses in a leaf.
    if (value > 0x7fffffff) return 0;
  }
  return static_cast<int>(value);
}

int FindQuestion(const std::vector<Question> &questions, const std::string &name) {
  for (size_t i = 0; i < questions.size(); ++i)
    if (questions[i].name == name) return static_cast<int>(i);
  return -1;
}

// The first node with the index wins. Leaves also carry index 0, but the root is stored first, so
// looking up 0 finds the root.
int FindNode(const Tree &tree, int index) {
  for (size_t i = 0; i < tree.nodes.size(); ++i)
    if (tree.nodes[i].index == index) return static_cast<int>(i);
  return -1;
}

// "{a,b}[3]" or "{(a,b)}[3]": the state and the tree patterns.
void ParseTreeHeader(const std::string &token, Tree &tree) {
  // The caller passes only tokens that contain a "[", so the search succeeds.
  size_t open = token.find('[');
  tree.state = static_cast<int>(ReadInteger(token.c_str() + open + 1));
  size_t left = token.find('{');
  if (left == std::string::npos) return;
  size_t right = token.find('}', left);
  if (right == std::string::npos) return;
  std::string inner = token.substr(left + 1, right - left - 1);
  if (inner.size() >= 2 && inner.front() == '(' && inner.back() == ')')
    inner = inner.substr(1, inner.size() - 2);
  size_t start = 0;
  for (;;) {
    size_t comma = inner.find(',', start);
    // For the last pattern comma is npos, and substr cuts the oversized length at the end of the
    // string. "{*-a+*,*-i+*}[3]" gives two patterns and state 3.
    tree.patterns.push_back(inner.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
}

}  // namespace

bool PatternMatch(const char *label, const char *pattern) {
  size_t stars = 0, others = 0, length = 0;
  for (const char *p = pattern; *p; ++p) {
    ++length;
    if (*p == '*')
      ++stars;
    else if (*p == '?')
      ++others;
  }
  // A pattern whose only wildcards are a star at each end is a plain substring search: "*-a+*"
  // looks for "-a+". The answer is the same as WildcardMatch gives.
  if (stars == 2 && others == 0 && length >= 2 && pattern[0] == '*' && pattern[length - 1] == '*') {
    std::string text(pattern + 1, length - 2);
    return std::strstr(label, text.c_str()) != nullptr;
  }
  return WildcardMatch(label, pattern);
}

// One matching pattern is enough. A question without patterns matches nothing, so its node leads
// to the "no" child.
bool Question::Matches(const char *label) const {
  for (const std::string &p : patterns)
    if (PatternMatch(label, p.c_str())) return true;
  return false;
}

bool LoadQuestion(Question &question, MemFile &f) {
  question = Question();
  if (!GetPatternToken(f, question.name)) return false;
  std::string token;
  if (!GetPatternToken(f, token)) return false;
  if (token != "{") return true;
  for (;;) {
    // Input that ends before the closing brace fails the load.
    if (!GetPatternToken(f, token)) return false;
    if (token == "}") return true;
    if (token == ",") continue;
    question.patterns.push_back(token);
  }
}

bool HTS_Tree_load(Tree &tree, MemFile &f, const std::vector<Question> &questions) {
  tree.nodes.clear();
  // The root exists before any row is read, with index 0, so the first row can find it. Every
  // other node must be named as a child before its own row.
  tree.nodes.push_back(TreeNode());
  std::string token;
  if (!GetPatternToken(f, token)) return false;
  if (token != "{") {
    // Without a brace the whole tree is one leaf.
    tree.nodes[0].pdf = TrailingNumber(token);
    return true;
  }
  for (;;) {
    if (!GetPatternToken(f, token)) return false;
    if (token == "}") return true;
    int index = static_cast<int>(ReadInteger(token.c_str()));
    int node = FindNode(tree, index);
    if (node < 0) {
      HtsReport(0, "HTS_Tree_load: Cannot find node %d.\n", index);
      return false;
    }
    if (!GetPatternToken(f, token)) return false;
    int question = FindQuestion(questions, token);
    if (question < 0) {
      HtsReport(0, "HTS_Tree_load: Cannot find question %s.\n", token.c_str());
      return false;
    }
    // node is kept as a position, not a reference, because the push_back below may move the nodes.
    tree.nodes[static_cast<size_t>(node)].question = question;
    // The "no" child comes first in a row. A row with children -1 and "x_s2_3" makes a node of
    // index -1 for "no", to be defined by a later row, and a leaf with pdf 3 for "yes".
    for (int side = 0; side < 2; ++side) {
      if (!GetPatternToken(f, token)) return false;
      TreeNode child;
      if (IsNodeIndexToken(token))
        child.index = static_cast<int>(ReadInteger(token.c_str()));
      else
        child.pdf = TrailingNumber(token);
      tree.nodes.push_back(child);
      int at = static_cast<int>(tree.nodes.size() - 1);
      if (side == 0)
        tree.nodes[static_cast<size_t>(node)].no = at;
      else
        tree.nodes[static_cast<size_t>(node)].yes = at;
    }
  }
}

bool HTS_Model_load_tree(Model &model, MemFile *f) {
  model.questions.clear();
  model.trees.clear();
  if (f == nullptr) {
    HtsReport(0, "HTS_Model_load_tree: File for trees is not specified.\n");
    model.trees.push_back(Tree());
    return true;
  }
  std::string token;
  while (GetPatternToken(*f, token)) {
    if (token == "QS") {
      Question q;
      if (!LoadQuestion(q, *f)) return false;
      model.questions.push_back(std::move(q));
    } else if (token.find('[') != std::string::npos && token.find(']') != std::string::npos) {
      Tree tree;
      ParseTreeHeader(token, tree);
      if (!HTS_Tree_load(tree, *f, model.questions)) return false;
      model.trees.push_back(std::move(tree));
    }
  }
  // After a successful load there is at least one tree, as ModelIndex and the pdf counts expect.
  if (model.trees.empty()) model.trees.push_back(Tree());
  return true;
}

bool HTS_Model_load_pdf(Model &model, MemFile *f, size_t vectorLength, size_t numWindows, bool msd) {
  if (f == nullptr) {
    HtsReport(1, "HTS_Model_load_pdf: File for pdfs is not specified.\n");
    return false;
  }
  model.vectorLength = vectorLength;
  model.numWindows = numWindows;
  model.msd = msd;
  size_t ntree = model.trees.size();
  model.numPdfs.assign(ntree, 0);
  if (f->Read4(model.numPdfs.data(), ntree) != ntree) return false;
  for (size_t i = 0; i < ntree; ++i) {
    if (model.numPdfs[i] == 0) {
      HtsReport(1, "HTS_Model_load_pdf: # of pdfs at %d-th state should be positive.\n",
                static_cast<int>(i + 2));
      return false;
    }
  }
  // Every pdf must lie in the block before anything is allocated for it.
  size_t size = model.PdfSize();
  // The division bounds the product without computing it, leaving room for the factor 2 in PdfSize
  // and 4 bytes per value. A size that had wrapped is thus refused before it is used.
  if (size == 0 || vectorLength > SIZE_MAX / 8 / (numWindows ? numWindows : 1)) return false;
  size_t remaining = (f->Size() - f->Tell()) / 4;
  for (size_t i = 0; i < ntree; ++i) {
    // Dividing avoids a product that could wrap: with 100 values left and a size of 7, at most 14
    // pdfs are accepted. It also keeps the subtraction below from going under zero.
    if (model.numPdfs[i] > remaining / size) return false;
    remaining -= model.numPdfs[i] * size;
  }
  model.pdfs.assign(ntree, {});
  for (size_t i = 0; i < ntree; ++i) {
    std::vector<float> &pdf = model.pdfs[i];
    pdf.resize(model.numPdfs[i] * size);
    if (f->Read4(pdf.data(), pdf.size()) != pdf.size()) return false;
  }
  // A leaf naming no pdf of its tree, or a node that was named but never
  // defined, would send a lookup outside the pdfs.
  for (size_t i = 0; i < ntree; ++i) {
    const Tree &tree = model.trees[i];
    for (const TreeNode &node : tree.nodes) {
      // Only nodes without a question are checked as leaves. A tree without nodes passes, since
      // its lookups give pdf 1 and each count is known to be positive.
      if (node.question >= 0) continue;
      if (node.pdf < 1 || static_cast<uint32_t>(node.pdf) > model.numPdfs[i]) return false;
    }
  }
  return true;
}

bool LoadWindows(Windows &windows, MemFile *files, size_t count) {
  windows = Windows();
  std::string token;
  for (size_t i = 0; i < count; ++i) {
    MemFile &f = files[i];
    Window w;
    if (!GetToken(f, token)) return false;
    long long n = ReadInteger(token.c_str());
    if (n <= 0) {
      GetToken(f, token);
      return false;
    }
    while (w.coefficients.size() < static_cast<size_t>(n)) {
      if (!GetToken(f, token)) return false;
      w.coefficients.push_back(ParseNumber(token.c_str()));
    }
    // An even count has one more coefficient on the left: 3 gives -1 to 1, and 4 gives -2 to 1.
    // maxWidth keeps the furthest reach to either side over all windows.
    w.left = -static_cast<int>(n / 2);
    w.right = static_cast<int>(n / 2) - (n % 2 == 0 ? 1 : 0);
    if (-w.left > windows.maxWidth) windows.maxWidth = -w.left;
    if (w.right > windows.maxWidth) windows.maxWidth = w.right;
    windows.windows.push_back(std::move(w));
  }
  return true;
}

int HTS_Tree_search_node(const Tree &tree, const std::vector<Question> &questions, const char *label) {
  if (tree.nodes.empty()) return 1;
  size_t at = 0;
  for (;;) {
    const TreeNode &node = tree.nodes[at];
    if (node.question < 0) return node.pdf;
    int next = questions[static_cast<size_t>(node.question)].Matches(label) ? node.yes : node.no;
    if (next < 0) break;
    if (tree.nodes[static_cast<size_t>(next)].pdf > 0) return tree.nodes[static_cast<size_t>(next)].pdf;
    // Loading appends children after their parent, so each step moves to a higher position and the
    // descent must end.
    at = static_cast<size_t>(next);
  }
  HtsReport(0, "HTS_Tree_search_node: Cannot find node.\n");
  // Pdf 1 is a usable fallback, as the pdf loader refuses a tree with none.
  return 1;
}

void ModelIndex(const Model &model, int state, const char *label, size_t &treeNumber, size_t &pdfNumber) {
  treeNumber = 2;
  pdfNumber = 1;
  if (model.trees.empty()) return;
  const Tree *chosen = nullptr;
  // Tree numbers follow the order in the model, not the state, and start at 2, which Model::Pdf
  // subtracts again.
  size_t number = 2;
  for (const Tree &tree : model.trees) {
    if (tree.state == state) {
      bool serves = tree.patterns.empty();
      for (size_t i = 0; !serves && i < tree.patterns.size(); ++i)
        serves = PatternMatch(label, tree.patterns[i].c_str());
      if (serves) {
        // The first tree that fits both state and label wins, so the order of trees in the input
        // matters.
        chosen = &tree;
        break;
      }
    }
    ++number;
  }
  if (chosen == nullptr) {
    // When no tree fits, the first one stands in, whatever its state and patterns.
    chosen = &model.trees[0];
    number = 2;
  }
  treeNumber = number;
  pdfNumber = static_cast<size_t>(HTS_Tree_search_node(*chosen, model.questions, label));
}

}  // namespace oratelsi
