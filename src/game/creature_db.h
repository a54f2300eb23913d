#pragma once

#include <string>
#include <vector>

// One creature record. The table creates each once; everyone else holds it by reference.
class CreatureDb {
  public:
    CreatureDb(int id, std::string name, std::string icon, std::string mesh, float speed,
               float atkDistation, std::vector<float> atkDisRange, std::vector<float> atkSpaceRange,
               std::vector<float> siteDisRange, std::vector<float> siteSpaceRange);

    int Id;
    std::string Name;
    std::string Icon;
    std::string Mesh;
    float Speed;
    float AtkDistation;
    std::vector<float> AtkDisRange;
    std::vector<float> AtkSpaceRange;
    std::vector<float> SiteDisRange;
    std::vector<float> SiteSpaceRange;

    // A fresh random value within the range at every read.
    float AtkDis() const;
    float AtkSpace() const;
    float SiteDis() const;
    float SiteSpace() const;
};
