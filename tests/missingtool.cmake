# Stands in, in CI, for a check whose tool is not installed: it fails and names the tool,
# where elsewhere the check is left out.
# Run by CTest: cmake -DTOOL=<name> -P missingtool.cmake
message(FATAL_ERROR "${TOOL} is not installed, so this check cannot run; scripts/deps installs it")
