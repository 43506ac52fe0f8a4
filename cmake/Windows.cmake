# The Windows edition's tests and package (included by the top-level
# CMakeLists.txt in a WIN32 build).
