# The header-only libraries, copied from the installed packages with CMake packages that point at the copies:
# the host's include folder must not reach the cross compiler, whose own C library headers it would hide.
source_version="rapidjson-dev $(installed_source_version rapidjson-dev), libcli11-dev $(installed_source_version libcli11-dev)"

build_recipe() {
  local prefix=$2
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -R /usr/include/rapidjson /usr/include/CLI "$prefix/include/"
  cp -R /usr/share/cmake/CLI11 "$prefix/share/cmake/"
  mkdir -p "$prefix/share/cmake/RapidJSON"
  cp /usr/share/cmake/RapidJSON/RapidJSONConfigVersion.cmake "$prefix/share/cmake/RapidJSON/"
  cat >"$prefix/share/cmake/RapidJSON/RapidJSONConfig.cmake" <<'CONFIG'
get_filename_component(RAPIDJSON_INCLUDE_DIRS "${CMAKE_CURRENT_LIST_DIR}/../../../include" ABSOLUTE)
CONFIG
}
