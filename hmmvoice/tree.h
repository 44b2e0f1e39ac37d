// Questions, decision trees, pdfs and dynamic windows of a voice, and the
// lookups that choose one pdf per label and state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hmmvoice/htsio.h"

namespace oratelsi {

// "*" stands for any run of characters, "?" for any one character.
bool PatternMatch(const char *label, const char *pattern);

struct Question {
  std::string name;
  std::vector<std::string> patterns;
  bool Matches(const char *label) const;
};

struct TreeNode {
  int index = 0;
  int pdf = 0;            // above 0 for a leaf
  int question = -1;      // into the model's questions; -1 for none
  int yes = -1, no = -1;  // into the tree's nodes
};

struct Tree {
  int state = 2;
  std::vector<std::string> patterns;  // empty: serves every label
  std::vector<TreeNode> nodes;        // empty: a tree-less pdf set
};

struct Model {
  size_t vectorLength = 0;
  size_t numWindows = 0;
  bool msd = false;
  std::vector<Question> questions;
  std::vector<Tree> trees;
  std::vector<uint32_t> numPdfs;         // per tree
  std::vector<std::vector<float>> pdfs;  // per tree, numPdfs x PdfSize()

  size_t PdfSize() const { return vectorLength * numWindows * 2 + (msd ? 1 : 0); }
  // The pdf of tree (tree number - 2), pdf number (from 1).
  const float *Pdf(size_t treeNumber, size_t pdfNumber) const {
    return pdfs[treeNumber - 2].data() + (pdfNumber - 1) * PdfSize();
  }
};

struct Window {
  int left = 0, right = 0;
  std::vector<double> coefficients;  // offsets left..right
  double At(int offset) const { return coefficients[static_cast<size_t>(offset - left)]; }
};

struct Windows {
  std::vector<Window> windows;
  int maxWidth = 0;
};

bool LoadQuestion(Question &question, MemFile &f);
bool HTS_Tree_load(Tree &tree, MemFile &f, const std::vector<Question> &questions);
// No block (null) gives one tree-less tree.
bool HTS_Model_load_tree(Model &model, MemFile *f);
bool HTS_Model_load_pdf(Model &model, MemFile *f, size_t vectorLength, size_t numWindows, bool msd);
bool LoadWindows(Windows &windows, MemFile *files, size_t count);

// pdf number of the leaf the label reaches.
int HTS_Tree_search_node(const Tree &tree, const std::vector<Question> &questions, const char *label);
// Tree number (from 2) and pdf number (from 1) for an HMM state and a label.
void ModelIndex(const Model &model, int state, const char *label, size_t &treeNumber, size_t &pdfNumber);

}  // namespace oratelsi
