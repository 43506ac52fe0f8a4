# The project's one version (project() in CMakeLists.txt) put into the files
# that show it: the manual page's header and footer line, and the Debian
# changelog. A release sets SOURCE_DATE_EPOCH (the last commit's time), which
# is then the changelog's date; other builds take the time of configuring.
set(VOLMI_MANUAL_PAGE ${PROJECT_BINARY_DIR}/volmi.6)
configure_file(${PROJECT_SOURCE_DIR}/doc/volmi.6 ${VOLMI_MANUAL_PAGE} @ONLY)
string(TIMESTAMP VOLMI_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
