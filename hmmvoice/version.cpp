// Present so that the plug-in's core library always has a source.
namespace oratelsi {
int CoreRevision() { return 1; }
}  // namespace oratelsi
