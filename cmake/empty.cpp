// Defines nothing. CMakeLists.txt adds it to every layer's library, so that a layer named in
// cmake/layers.txt whose folder holds no sources (yet) still makes a valid, empty library.
